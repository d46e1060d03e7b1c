#pragma once
// One save that names a master or an order the screen read earlier, played against
// another workstation that deletes it meanwhile: the masters and documents are made
// and read as the screen reads them, a second connection deletes the master or
// order (through its own Delete where it allows it), and the save made with what
// was read must refuse with nothing written.
#include "core/platform/docsave.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

namespace velto::test {

class GoneCase {
public:
    virtual ~GoneCase() = default;
    // Makes the masters and sources, and reads them as the screen does.
    virtual void prepare(Fixture& f) = 0;
    // The other workstation deletes the master or order, on its own connection.
    virtual void deleteElsewhere(QSqlDatabase other) = 0;
    // The save, through the same calls the screen makes, with what was read.
    virtual DocOutcome save(Fixture& f) = 0;
    // Every table the save writes (and must leave as it was when it refuses).
    virtual QStringList tables() const = 0;
    // The refusal's text, whole.
    virtual QString refusal() const = 0;
};

struct GoneRow {
    const char* name;
    std::function<std::unique_ptr<GoneCase>()> make;
};

} // namespace velto::test
