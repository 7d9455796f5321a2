/*
 * Builds the main window's widget tree in code. setupUi creates every widget and layout, hangs
 * them under the central widget, menu bar, status bar or right dock, and gives each an object name
 * so that QMetaObject::connectSlotsByName can bind slots named after them. The helpers in the
 * anonymous namespace handle naming, fixed sizes and zero margins. retranslateUi sets all visible
 * texts and relies on the tree already existing, so setupUi calls it only after the last widget is
 * built. Every pointer member stays null until setupUi has run.
 */
#include "app/Kivo3DForm.h"

#include "app/QKIVOLabel.h"
#include "app/TreeView.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same pointer with its own type, so creating, naming and
// storing a widget fit in one expression; connectSlotsByName matches slots against these names.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A sunken horizontal rule of fixed width, used as a divider between rows of the left column.
QFrame *MakeLine(QWidget *parent, const char *name, int width)
{
    auto *line = Named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(width);
    return line;
}

// All tool buttons share the 32×32 size; their texts come later from retranslateUi.
QToolButton *MakeToolButton(QWidget *parent, const char *name)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setFixedSize(32, 32);
    return button;
}

// Returns the layout so it can wrap the constructor call; zero margins let nested content reach
// the edges of its parent.
template <typename L> L *NoMargins(L *layout, int spacing)
{
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

void Ui_Kivo3DClass::setupUi(QMainWindow *window)
{
    // A name the caller already gave the window is kept; only an unnamed window gets the default.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Kivo3DClass"));
    window->resize(1245, 905);
    // Copying the window's font and changing only the family keeps its size and other attributes,
    // and children inherit the result.
    QFont font = window->font();
    font.setFamily(QStringLiteral("Arial"));
    window->setFont(font);
    window->setMouseTracking(true);
    window->setFocusPolicy(Qt::StrongFocus);

    centralWidget = Named(new QWidget(window), "centralWidget");
    // Only this outer grid is installed through its constructor; the parentless layouts below are
    // adopted when they are passed to addLayout.
    gridLayout_9 = NoMargins(Named(new QGridLayout(centralWidget), "gridLayout_9"), 0);
    horizontalLayout_4 = Named(new QHBoxLayout(), "horizontalLayout_4");
    horizontalLayout_4->setSpacing(0);
    gridLayout_7 = Named(new QGridLayout(), "gridLayout_7");
    gridLayout_7->setSpacing(6);
    horizontalLayout_2 = Named(new QHBoxLayout(), "horizontalLayout_2");
    horizontalLayout_2->setSpacing(6);

    // Left column.
    LeftFrame = Named(new QFrame(centralWidget), "LeftFrame");
    // The fixed width keeps the left column from growing, so the expanding MainView takes all
    // extra width.
    LeftFrame->setFixedWidth(261);
    LeftFrame->setFrameShape(QFrame::StyledPanel);
    LeftFrame->setFrameShadow(QFrame::Plain);
    LeftFrame->setLineWidth(0);
    gridLayout_6 = NoMargins(Named(new QGridLayout(LeftFrame), "gridLayout_6"), 0);
    // Rows of this grid, top to bottom: 0 view label, 1 rule, 2 file buttons, 3 tabs, 4 block size
    // fields, 5 colour frame.
    gridLayout_3 = Named(new QGridLayout(), "gridLayout_3");
    gridLayout_3->setSpacing(0);

    verticalLayout = Named(new QVBoxLayout(), "verticalLayout");
    verticalLayout->setSpacing(6);
    // SetMinAndMaxSize makes the layout enforce both its contents' minimum and maximum size.
    verticalLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    DefaultView = Named(new QKIVOLabel(LeftFrame), "DefaultView");
    DefaultView->setFixedSize(256, 104);
    DefaultView->setMouseTracking(false);
    DefaultView->setFocusPolicy(Qt::NoFocus);
    verticalLayout->addWidget(DefaultView);
    gridLayout_3->addLayout(verticalLayout, 0, 0);

    line = MakeLine(LeftFrame, "line", 256);
    gridLayout_3->addWidget(line, 1, 0);

    gridLayout_4 = Named(new QGridLayout(), "gridLayout_4");
    gridLayout_4->setSpacing(6);
    gridLayout_4->setVerticalSpacing(0);
    gridLayout_4->setSizeConstraint(QLayout::SetMinimumSize);
    // The fixed 180-px spacer pushes the two buttons to the right: 180 + 32 + 32 + 2×6 spacing =
    // 256, the width of the column's other widgets.
    gridLayout_4->addItem(new QSpacerItem(180, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    btnMDLOpen = MakeToolButton(LeftFrame, "btnMDLOpen");
    btnMDLSave = MakeToolButton(LeftFrame, "btnMDLSave");
    gridLayout_4->addWidget(btnMDLOpen, 0, 1);
    gridLayout_4->addWidget(btnMDLSave, 0, 2);
    gridLayout_3->addLayout(gridLayout_4, 2, 0);

    tabWidget = Named(new QTabWidget(LeftFrame), "tabWidget");
    tabWidget->setFixedWidth(256);
    // Tab pages are created without a parent; addTab reparents them to the tab widget.
    tab = Named(new QWidget(), "tab");
    gridLayout = NoMargins(Named(new QGridLayout(tab), "gridLayout"), 0);
    MDLView = Named(new QScrollArea(tab), "MDLView");
    MDLView->setMinimumWidth(0);
    MDLView->setMaximumWidth(1000);
    MDLView->setFrameShape(QFrame::NoFrame);
    // With the vertical bar always shown, the contents' width does not jump when the bar would
    // appear; horizontal scrolling is off.
    MDLView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MDLView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // widgetResizable makes the contents follow the viewport's size, so the 233×476 geometry set
    // below only holds until the first layout pass.
    MDLView->setWidgetResizable(true);
    scrollAreaWidgetContents = Named(new QWidget(), "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 233, 476);
    MDLView->setWidget(scrollAreaWidgetContents);
    gridLayout->addWidget(MDLView, 0, 0);
    tabWidget->addTab(tab, QString());
    tab_2 = Named(new QWidget(), "tab_2");
    gridLayout_8 = NoMargins(Named(new QGridLayout(tab_2), "gridLayout_8"), 0);
    GroupTree = Named(new TreeView(tab_2), "GroupTree");
    GroupTree->resize(200, 300);
    GroupTree->setSelectionMode(QAbstractItemView::SingleSelection);
    GroupTree->setDragEnabled(true);
    // Drops are accepted on the viewport, not the view itself; with InternalMove, items can only
    // be moved within this tree.
    GroupTree->viewport()->setAcceptDrops(true);
    GroupTree->setDropIndicatorShown(true);
    GroupTree->setDragDropMode(QAbstractItemView::InternalMove);
    GroupTree->setColumnWidth(0, 200);
    // retranslateUi names this item through topLevelItem(0), so it must exist before that call.
    // Its flags leave out ItemIsDragEnabled: it takes drops but cannot be dragged.
    auto *first = new QTreeWidgetItem(GroupTree);
    first->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    gridLayout_8->addWidget(GroupTree, 0, 0);
    tabWidget->addTab(tab_2, QString());
    gridLayout_3->addWidget(tabWidget, 3, 0);

    gridLayout_2 = Named(new QGridLayout(), "gridLayout_2");
    gridLayout_2->setSpacing(6);
    gridLayout_2->setVerticalSpacing(0);
    line_2 = MakeLine(LeftFrame, "line_2", 252);
    // Row 0 spans both columns (one row, two columns); line_3 does the same in row 2.
    gridLayout_2->addWidget(line_2, 0, 0, 1, 2);
    cap_sizeOfBlock = Named(new QLineEdit(LeftFrame), "cap_sizeOfBlock");
    // 80 + 6 spacing + 165 = 251 px, about the width of the 252-px rules above and below.
    cap_sizeOfBlock->setFixedWidth(80);
    QFont capFont = cap_sizeOfBlock->font();
    capFont.setPointSize(10);
    cap_sizeOfBlock->setFont(capFont);
    cap_sizeOfBlock->setAlignment(Qt::AlignCenter);
    // The caption is read-only, while the dimension field next to it stays editable.
    cap_sizeOfBlock->setReadOnly(true);
    gridLayout_2->addWidget(cap_sizeOfBlock, 1, 0);
    dimension = Named(new QLineEdit(LeftFrame), "dimension");
    dimension->setFixedWidth(165);
    dimension->setAlignment(Qt::AlignCenter);
    gridLayout_2->addWidget(dimension, 1, 1);
    line_3 = MakeLine(LeftFrame, "line_3", 252);
    gridLayout_2->addWidget(line_3, 2, 0, 1, 2);
    gridLayout_3->addLayout(gridLayout_2, 4, 0);

    ColorView = Named(new QFrame(LeftFrame), "ColorView");
    ColorView->setFixedSize(256, 150);
    ColorView->setFrameShape(QFrame::StyledPanel);
    ColorView->setFrameShadow(QFrame::Sunken);
    gridLayout_3->addWidget(ColorView, 5, 0);
    gridLayout_6->addLayout(gridLayout_3, 0, 0);
    horizontalLayout_2->addWidget(LeftFrame);

    // The frame of the 3-D view.
    MainView = Named(new QFrame(centralWidget), "MainView");
    // Expanding in both directions gives the view frame all the space the fixed-width left column
    // leaves; it never gets shorter than 400 px.
    MainView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    MainView->setMinimumHeight(400);
    MainView->setFrameShape(QFrame::StyledPanel);
    MainView->setFrameShadow(QFrame::Raised);
    MainView->setLineWidth(0);
    horizontalLayout_2->addWidget(MainView);
    // gridLayout_7 holds the column and view in row 0 and the command row in row 1.
    gridLayout_7->addLayout(horizontalLayout_2, 0, 0);

    // Command row below the view.
    horizontalLayout_3 = Named(new QHBoxLayout(), "horizontalLayout_3");
    horizontalLayout_3->setSpacing(6);
    KIVO_CMD = Named(new QLineEdit(centralWidget), "KIVO_CMD");
    // Only the command field has a maximum width; KIVO_RESULT has none and takes what remains of
    // the row.
    KIVO_CMD->setMaximumWidth(400);
    btnList = Named(new QPushButton(centralWidget), "btnList");
    btnList->setFixedSize(60, 20);
    // Checkable: each click toggles the button and it stays down while checked; btnLog behaves the
    // same.
    btnList->setCheckable(true);
    KIVO_RESULT = Named(new QLineEdit(centralWidget), "KIVO_RESULT");
    btnLog = Named(new QPushButton(centralWidget), "btnLog");
    btnLog->setFixedSize(60, 20);
    btnLog->setCheckable(true);
    horizontalLayout_3->addWidget(KIVO_CMD);
    horizontalLayout_3->addWidget(btnList);
    horizontalLayout_3->addWidget(KIVO_RESULT);
    horizontalLayout_3->addWidget(btnLog);
    gridLayout_7->addLayout(horizontalLayout_3, 1, 0);
    horizontalLayout_4->addLayout(gridLayout_7);

    // LEGO layer column.
    verticalLayout_4 = Named(new QVBoxLayout(), "verticalLayout_4");
    verticalLayout_4->setSpacing(0);
    // -1 keeps the style's default left and right margins; only top and bottom are zeroed.
    verticalLayout_4->setContentsMargins(-1, 0, -1, 0);
    // A 20-pt copy of the window font, shared by both arrow buttons so their triangle glyphs fill
    // the 30×30 buttons.
    QFont arrowFont = window->font();
    arrowFont.setPointSize(20);
    btnLayerUp = Named(new QPushButton(centralWidget), "btnLayerUp");
    btnLayerUp->setFixedSize(30, 30);
    btnLayerUp->setFont(arrowFont);
    legoSlide = Named(new QSlider(Qt::Vertical, centralWidget), "legoSlide");
    legoSlide->setTickPosition(QSlider::TicksLeft);
    btnLayerDown = Named(new QPushButton(centralWidget), "btnLayerDown");
    btnLayerDown->setFixedSize(30, 30);
    btnLayerDown->setFont(arrowFont);
    verticalLayout_3 = Named(new QVBoxLayout(), "verticalLayout_3");
    verticalLayout_3->setSpacing(0);
    // SetFixedSize pins this layout to its size hint, so the level field and check box never
    // stretch.
    verticalLayout_3->setSizeConstraint(QLayout::SetFixedSize);
    legoLevelStr = Named(new QLineEdit(centralWidget), "legoLevelStr");
    legoLevelStr->setFixedWidth(30);
    legoLevelStr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legoSliceOnCheck = Named(new QCheckBox(centralWidget), "legoSliceOnCheck");
    legoSliceOnCheck->setFixedWidth(35);
    QFont bold = legoSliceOnCheck->font();
    bold.setBold(true);
    legoSliceOnCheck->setFont(bold);
    verticalLayout_3->addWidget(legoLevelStr);
    verticalLayout_3->addWidget(legoSliceOnCheck);
    verticalLayout_4->addWidget(btnLayerUp);
    verticalLayout_4->addWidget(legoSlide);
    verticalLayout_4->addWidget(btnLayerDown);
    verticalLayout_4->addLayout(verticalLayout_3);
    horizontalLayout_4->addLayout(verticalLayout_4);
    gridLayout_9->addLayout(horizontalLayout_4, 0, 0);
    // The main window takes ownership of the central widget and with it the whole tree built
    // above.
    window->setCentralWidget(centralWidget);

    menuBar = Named(new QMenuBar(window), "menuBar");
    // The geometry is only initial; once set, QMainWindow positions the menu bar itself.
    menuBar->setGeometry(0, 0, 1245, 21);
    window->setMenuBar(menuBar);
    statusBar = Named(new QStatusBar(window), "statusBar");
    window->setStatusBar(statusBar);

    TutoDock = Named(new QDockWidget(window), "TutoDock");
    // The dock may only sit in the right area, the same area it is added to at the end.
    TutoDock->setAllowedAreas(Qt::RightDockWidgetArea);
    dockWidgetContents = Named(new QWidget(), "dockWidgetContents");
    // The dock's layouts are kept only in locals; the parent chain owns them.
    auto *dockGrid = NoMargins(Named(new QGridLayout(dockWidgetContents), "gridLayout_5"), 0);
    auto *dockColumn = Named(new QVBoxLayout(), "verticalLayout_2");
    dockColumn->setSpacing(0);
    auto *dockRow = Named(new QHBoxLayout(), "horizontalLayout");
    dockRow->setSpacing(0);
    btnTutoOpen = MakeToolButton(dockWidgetContents, "btnTutoOpen");
    btnTutoZoomIn = MakeToolButton(dockWidgetContents, "btnTutoZoomIn");
    btnTutoZoomOut = MakeToolButton(dockWidgetContents, "btnTutoZoomOut");
    dockRow->addWidget(btnTutoOpen);
    // The expanding spacer holds the open button at the left and the two zoom buttons at the
    // right.
    dockRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    dockRow->addWidget(btnTutoZoomIn);
    dockRow->addWidget(btnTutoZoomOut);
    dockColumn->addLayout(dockRow);
    tutoView = Named(new QFrame(dockWidgetContents), "tutoView");
    tutoView->setMinimumWidth(256);
    tutoView->setFrameShape(QFrame::StyledPanel);
    tutoView->setFrameShadow(QFrame::Raised);
    tutoView->setLineWidth(0);
    dockColumn->addWidget(tutoView);
    dockGrid->addLayout(dockColumn, 0, 0);
    TutoDock->setWidget(dockWidgetContents);
    window->addDockWidget(Qt::RightDockWidgetArea, TutoDock);

    // Texts are set only now, when every widget retranslateUi touches exists.
    retranslateUi(window);
    tabWidget->setCurrentIndex(0);
    // Called last, so every named child already exists when slots are matched.
    QMetaObject::connectSlotsByName(window);
}

// Overwrites every visible text. Nothing here checks for null, so setupUi must have run first; the
// tab texts are found by page through indexOf, so they follow their pages whatever the tab order.
void Ui_Kivo3DClass::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QStringLiteral("Kivo3D"));
    // The view label starts with no text.
    DefaultView->setText(QString());
    btnMDLOpen->setText(QStringLiteral("..."));
    btnMDLSave->setText(QStringLiteral("..."));
    tabWidget->setTabText(tabWidget->indexOf(tab), QStringLiteral("MyModel"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), QStringLiteral("GROUP"));
    GroupTree->headerItem()->setText(0, QStringLiteral("Group"));
    GroupTree->topLevelItem(0)->setText(0, QStringLiteral("Test"));
    cap_sizeOfBlock->setText(QStringLiteral("블록크기"));
    btnList->setText(QStringLiteral("스크립트"));
    btnLog->setText(QStringLiteral("출 력"));
    btnLayerUp->setText(QStringLiteral("▲"));
    btnLayerDown->setText(QStringLiteral("▼"));
    legoSliceOnCheck->setText(QStringLiteral("On"));
    btnTutoOpen->setText(QStringLiteral("..."));
    btnTutoZoomIn->setText(QStringLiteral("..."));
    btnTutoZoomOut->setText(QStringLiteral("..."));
}
