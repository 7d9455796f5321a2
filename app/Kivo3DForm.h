#pragma once
// The widgets of the main window: a left column (view label, MyModel library and group tree
// tabs, block size fields, colour frame), the frame that holds the 3-D view, a hidden command
// row below it, a hidden LEGO layer column on the right, an empty menu bar, the status bar and
// a hidden dock.

class QCheckBox;
class QKIVOLabel;
class TreeView;
class QDockWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class Ui_Kivo3DClass {
public:
    QWidget *centralWidget = nullptr;
    QGridLayout *gridLayout_9 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QGridLayout *gridLayout_7 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;

    QFrame *LeftFrame = nullptr;
    QGridLayout *gridLayout_6 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QKIVOLabel *DefaultView = nullptr;
    QFrame *line = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QToolButton *btnMDLOpen = nullptr;
    QToolButton *btnMDLSave = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tab = nullptr;
    QGridLayout *gridLayout = nullptr;
    QScrollArea *MDLView = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QWidget *tab_2 = nullptr;
    QGridLayout *gridLayout_8 = nullptr;
    TreeView *GroupTree = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QFrame *line_2 = nullptr;
    QLineEdit *cap_sizeOfBlock = nullptr;
    QLineEdit *dimension = nullptr;
    QFrame *line_3 = nullptr;
    QFrame *ColorView = nullptr;

    QFrame *MainView = nullptr;

    QLineEdit *KIVO_CMD = nullptr;
    QPushButton *btnList = nullptr;
    QLineEdit *KIVO_RESULT = nullptr;
    QPushButton *btnLog = nullptr;

    QPushButton *btnLayerUp = nullptr;
    QSlider *legoSlide = nullptr;
    QPushButton *btnLayerDown = nullptr;
    QLineEdit *legoLevelStr = nullptr;
    QCheckBox *legoSliceOnCheck = nullptr;

    QMenuBar *menuBar = nullptr;
    QStatusBar *statusBar = nullptr;
    QDockWidget *TutoDock = nullptr;
    QWidget *dockWidgetContents = nullptr;
    QToolButton *btnTutoOpen = nullptr;
    QToolButton *btnTutoZoomIn = nullptr;
    QToolButton *btnTutoZoomOut = nullptr;
    QFrame *tutoView = nullptr;

    // Builds every widget on window and ends with retranslateUi.
    void setupUi(QMainWindow *window);
    // Sets the fixed texts (and the provisional title "Kivo3D").
    void retranslateUi(QMainWindow *window);
};
