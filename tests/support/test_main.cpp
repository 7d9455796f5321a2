// The main of every test executable. Headless test folders get a QCoreApplication; the GL
// and widget folders get a QApplication on the X display that xvfb-run provides.

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char **argv)
{
    TestEnv::Setup();
    ::testing::InitGoogleTest(&argc, argv);
    int rc = 0;
    {
#ifdef MOLDARIS_TEST_GUI
        // Listing the tests (ctest's discovery, run in the headless pass too) needs no display.
        std::unique_ptr<QApplication> app;
        if (!::testing::GTEST_FLAG(list_tests))
            app = std::make_unique<QApplication>(argc, argv);
#else
        QCoreApplication app(argc, argv);
#endif
        rc = RUN_ALL_TESTS();
    }
    TestEnv::Teardown();
    return rc;
}
