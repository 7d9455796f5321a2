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
        // ctest lists the tests of every folder, GL ones too, before xvfb-run gives a
        // display: listing needs no QApplication.
        std::unique_ptr<QCoreApplication> app;
        if (GTEST_FLAG_GET(list_tests))
            app = std::make_unique<QCoreApplication>(argc, argv);
        else
            app = std::make_unique<QApplication>(argc, argv);
#else
        QCoreApplication app(argc, argv);
#endif
        rc = RUN_ALL_TESTS();
    }
    TestEnv::Teardown();
    return rc;
}
