// TComponent: something a form owns and names (controls, menus, timers, tables...).
//
// The owner frees its components. Components are QObjects whose Qt parent is their owner, so freeing a
// form frees everything on it; a component's name is its objectName.
#pragma once

#include "Dispatch.h"
#include "Types.h"

#include <QObject>

class TComponent : public QObject {
public:
    explicit TComponent(TComponent* owner = nullptr, const QString& name = QString());
    ~TComponent() override;

    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    TComponent* Owner() const { return owner_; }

    // The owned component of that name, ignoring case; nullptr when there is none.
    TComponent* FindComponent(const QString& name) const;
    // The components this one owns, in the order they were created.
    QList<TComponent*> Components() const;

private:
    TComponent* owner_;
};
