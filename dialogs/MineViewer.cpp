/*
 * Builds the world import dialog as a map widget above OK and Cancel, and routes the world
 * viewer's messages and address openings through this dialog for as long as it lives: the
 * constructor installs its host and the destructor puts the previous one back. OK runs the export
 * and closes the dialog by its result.
 */
#include "dialogs/MineViewer.h"

#include "app/AppGlobals.h"
#include "dialogs/MapViewer.h"
#include "glview/MessageBox.h"
#include "platform/AppPaths.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QUrl>
#include <QVBoxLayout>

int MineViewer::Host::ShowMessage(const QString &text, int mode)
{
    return ShowMessageBox(text, g_uiLanguage, mode);
}

void MineViewer::Host::OpenAddress(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

MineViewer::MineViewer(QWidget *parent) : QDialog(parent)
{
    // Installed before the map widget below is made, since that widget's constructor starts the
    // world viewer.
    m_previousHost = SetWorldViewerHost(&m_host);
    setObjectName(QStringLiteral("MineViewer"));
    setWindowTitle(QStringLiteral("MineViewer"));
    resize(500, 372);
    m_layoutWidget = new QWidget(this);
    m_layoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    m_layoutWidget->setGeometry(-1, -1, 501, 371);
    m_layout = new QVBoxLayout(m_layoutWidget);
    m_layout->setObjectName(QStringLiteral("vlayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSizeConstraint(QLayout::SetMaximumSize);

    m_map = new MapViewer(this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setCenterButtons(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &MineViewer::Accepted);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &MineViewer::Rejected);
    m_layout->addWidget(m_map);
    m_layout->addWidget(m_buttons);
}

MineViewer::~MineViewer()
{
    SetWorldViewerHost(m_previousHost);
}

void MineViewer::OpenWorld(const QString &path)
{
    m_map->OpenWorld(path);
}

QString MineViewer::ExportPath()
{
    return platform::WorldImportStlPath();
}

void MineViewer::Accepted()
{
    // ExportSTL answers true on failure, so a failed export rejects and only a written file
    // accepts.
    if (m_map->ExportSTL(ExportPath()))
        reject();
    else
        accept();
}

void MineViewer::Rejected()
{
    reject();
}
