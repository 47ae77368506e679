#include "Component.h"

#include "Application.h"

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

namespace {
void handle(const Exception& e) {
    if (Application)
        Application->HandleException(e);
    else if (!dynamic_cast<const EAbort*>(&e))
        qWarning("Unhandled error with no application object: %s", e.what());
}
} // namespace

void DispatchEvent(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Exception& e) {
        handle(e);
    } catch (const std::exception& e) {
        handle(Exception(QString::fromUtf8(e.what())));
    } catch (...) {
        handle(Exception(QStringLiteral("Unknown error")));
    }
}
