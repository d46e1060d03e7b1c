#pragma once
// One save that stores figures the screen read earlier (from the lines of another
// document, from attendance, loans or the rows an invoice covers), played against
// another workstation: the source is made and read as the screen reads it, a second
// connection changes it, and the save made with what was read must refuse with
// nothing written. After the screen reads the source again, a second save stores
// what is then shown.
#include "core/platform/docsave.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

namespace velto::test {

class MeanwhileCase {
public:
    virtual ~MeanwhileCase() = default;
    // Makes the source and reads it as the screen does, keeping what was read.
    virtual void prepare(Fixture& f) = 0;
    // The other workstation's change, on its own connection.
    virtual void changeElsewhere(QSqlDatabase other) = 0;
    // The save, through the same calls the screen makes, with what was read.
    virtual DocOutcome save(Fixture& f) = 0;
    // The screen reads the source again as it now stands.
    virtual void readAgain(Fixture& f) = 0;
    // After the second save: what is stored is what was shown the second time.
    virtual void checkStored(Fixture& f) = 0;
    // Every table the save writes (and must leave as it was when it refuses).
    virtual QStringList tables() const = 0;
};

struct MeanwhileRow {
    const char* name;
    std::function<std::unique_ptr<MeanwhileCase>()> make;
};

} // namespace velto::test
