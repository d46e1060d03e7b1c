#pragma once
// The test files of one folder are built into one program (velto_tests), so a test
// file's QTEST_MAIN no longer defines main(): it registers the file's test class under
// the file's name, and the folder's main() runs the one class named by its first
// argument (`tests_core tst_backup [QTest options and functions]`), as ctest does.
// The batch files that compile the test files (cmake/velto_test_batch.cmake) include
// this header first, before any test file includes <QtTest>, so the definitions below
// replace Qt's; each test file then sits in a namespace of its own.
#include <QtTest/qtest.h>

namespace velto::test {

enum class TestApp { Widgets, Core, None };

struct RegisteredTest {
    const char* file;    // "tst_backup": the ctest entry's name after the folder
    TestApp app;         // the application object QTEST_MAIN would have made
    void (*initMain)();  // the class's static initMain(), when it has one
    int (*run)(int argc, char** argv);
};

// Adds a test class to the program; called while the program's statics are set up.
bool registerTest(const RegisteredTest& test);

template<typename T>
int runTestClass(int argc, char** argv)
{
    T tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace velto::test

// VELTO_TEST_FILE is defined by the batch file around each test file it includes.
#define VELTO_REGISTER_TEST(TestObject, kind)                                                \
    static const bool velto_registered_##TestObject = ::velto::test::registerTest(             \
        {VELTO_TEST_FILE, kind, &::QTest::Internal::callInitMain<TestObject>,                  \
         &::velto::test::runTestClass<TestObject>});

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) VELTO_REGISTER_TEST(TestObject, ::velto::test::TestApp::Widgets)
#define QTEST_GUILESS_MAIN(TestObject) VELTO_REGISTER_TEST(TestObject, ::velto::test::TestApp::Core)
#define QTEST_APPLESS_MAIN(TestObject) VELTO_REGISTER_TEST(TestObject, ::velto::test::TestApp::None)
