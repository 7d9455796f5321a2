#pragma once
// The group tree of the "GROUP" tab: a view of the models and their group nodes. Items are
// dragged within the tree only; a drop on an item moves it there in the view and asks for a
// rebuild, which shows the models' own hierarchy again.

#include <QTreeWidget>

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr) : QTreeWidget(parent) {}

signals:
    void refreshTreeSignal();

protected:
    // A drop on an item is carried out by the tree and reported; a drop on empty space is
    // ignored.
    void dropEvent(QDropEvent *event) override;
};
