#pragma once
// A store credit note made by a test as its screen makes it: the note names its
// source's party as the source stands, and each line the item and the quantity
// received of the source line of its SlNo (SourceCreditNotes::source, as the screen
// reads them). A test that wants a note on what it saw earlier sets them itself.
#include "documents/sourcecreditnote.h"
#include "purchase/purchscn.h"

#include <QSqlDatabase>
#include <QtMath>

namespace velto::test {

inline SourceCreditNoteData asShown(QSqlDatabase db, const SourceCreditNoteKind& kind, SourceCreditNoteData d)
{
    const NoteSource s = SourceCreditNotes(db, kind).source(d.sourceId);
    d.party = s.party;
    for (SourceCreditNoteLine& l : d.lines)
        for (const NoteSourceLine& n : s.lines)
            if (qRound64(n.slNo * 1000) == qRound64(l.slNo * 1000)) {
                l.itemId = n.itemId;
                l.received = n.received;
            }
    return d;
}

inline ScnData asShown(QSqlDatabase db, ScnData d)
{
    const NoteSource s = SourceCreditNotes(db, purchaseCreditNote()).source(d.grnId);
    d.vendorCode = s.party.toLongLong();
    for (ScnLine& l : d.lines)
        for (const NoteSourceLine& n : s.lines)
            if (qRound64(n.slNo * 1000) == qRound64(l.slNo * 1000)) {
                l.itemId = n.itemId;
                l.received = n.received;
            }
    return d;
}

} // namespace velto::test
