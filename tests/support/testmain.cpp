// main() of a folder's test program: runs the test class of the file named by the
// first argument with the application object its QTEST_MAIN asked for, passing the
// remaining arguments to QTest (functions to run, -o, -v2 ...).
#include "testmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace velto::test {

static std::vector<RegisteredTest>& registry()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

bool registerTest(const RegisteredTest& test)
{
    registry().push_back(test);
    return true;
}

} // namespace velto::test

int main(int argc, char** argv)
{
    using namespace velto::test;
    const RegisteredTest* test = nullptr;
    if (argc >= 2) {
        for (const RegisteredTest& t : registry()) {
            if (std::strcmp(t.file, argv[1]) == 0)
                test = &t;
        }
    }
    if (!test) {
        std::fprintf(stderr, "usage: %s TEST_FILE [QTest arguments]\ntest files:\n", argv[0]);
        for (const RegisteredTest& t : registry())
            std::fprintf(stderr, "  %s\n", t.file);
        return 2;
    }
    // The test file's name takes the program's place, so QTest and the test see the
    // arguments they saw when each file was a program of its own.
    argv[1] = argv[0];
    --argc;
    ++argv;
    test->initMain();
    std::unique_ptr<QCoreApplication> app;
    if (test->app == TestApp::Widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else if (test->app == TestApp::Core)
        app = std::make_unique<QCoreApplication>(argc, argv);
    if (app) {
        app->setAttribute(Qt::AA_Use96Dpi, true);
        QCoreApplication::setApplicationName(QString::fromLatin1(test->file));
    }
    return test->run(argc, argv);
}
