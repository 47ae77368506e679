/*
 * The owner is both the recorded owner_ and the Qt parent, so Components filters the Qt children
 * down to owned TComponents, and FindComponent returns the first of them whose name matches,
 * ignoring case.
 */
#include "Component.h"

TComponent::TComponent(TComponent* owner, const QString& name) : QObject(owner), owner_(owner) {
    setObjectName(name);
}

TComponent::~TComponent() = default;

TComponent* TComponent::FindComponent(const QString& name) const {
    for (TComponent* c : Components())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

QList<TComponent*> TComponent::Components() const {
    QList<TComponent*> list;
    for (QObject* o : children())
        if (auto* c = dynamic_cast<TComponent*>(o); c && c->owner_ == this) list.append(c);
    return list;
}
