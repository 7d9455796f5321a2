/*
 * Turns a left press on one of three brick areas into kind 0, 1 or 2, keeps it for GetMode and
 * accepts; the same three rectangles place the child areas and test the press.
 */
#include "dialogs/LegoModeDialog.h"

#include "app/AppGlobals.h"

#include <QMouseEvent>

namespace {
// QRect takes x, y, width, height and contains includes both edges, so the first area spans x 17
// to 89 and y 10 to 80.
const QRect kAreas[3] = {QRect(17, 10, 73, 71), QRect(114, 9, 73, 72), QRect(212, 11, 73, 69)};
}

int LegoKindAt(int x, int y)
{
    for (int kind = 0; kind < 3; ++kind) {
        if (kAreas[kind].contains(x, y))
            return kind;
    }
    return -1;
}

LegoModeDialog::LegoModeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LegoModeDialog"));
    resize(303, 92);
    // The first widget is the full-size background; the other three only mark the press areas.
    QWidget **widgets[4] = {&image, &lego, &hybrid, &nano};
    const char *const names[4] = {"image", "lego", "hybrid", "nano"};
    const QRect rects[4] = {QRect(0, 0, 303, 92), kAreas[0], kAreas[1], kAreas[2]};
    for (int i = 0; i < 4; ++i) {
        *widgets[i] = new QWidget(this);
        (*widgets[i])->setObjectName(QLatin1String(names[i]));
        (*widgets[i])->setGeometry(rects[i]);
    }
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    image->setStyleSheet(
        QStringLiteral("background-image: url(\"%1/Menu/LegoMode.png\");").arg(g_programFolder));
    image->resize(303, 92);
}

void LegoModeDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int kind = LegoKindAt(event->x(), event->y());
    if (kind < 0)
        return;
    m_mode = kind;
    accept();
}
