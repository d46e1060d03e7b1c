#pragma once
// The few things the program takes from the workstation: the clock, its name and
// address, its short-date format, and the way the program ends at once.
// Each can be set by tests.
#include <QDateTime>
#include <QString>
#include <functional>

namespace velto {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Tests pin the clock; an invalid value returns it to the real one.
    static void set(const QDateTime& fixed);
    static void reset() { set(QDateTime()); }
};

class Workstation {
public:
    static QString hostName();
    // First IPv4 address that is not loopback; "127.0.0.1" when the machine has none.
    static QString ipAddress();
    // The short-date format the workstation uses; the program requires "dd/MM/yyyy".
    static QString shortDateFormat();

    static void setHostName(const QString& name);
    static void setIpAddress(const QString& ip);
    static void setShortDateFormat(const QString& fmt);
    static void reset();
};

// Ends the program at once: no window's unload work runs (no logout time, no lock
// removal, no backup). Callers return right after calling it, because in tests the
// handler records the call instead of ending the process.
void endProgram(int code = 0);
void setEndProgramHandler(std::function<void(int)> handler);

} // namespace velto
