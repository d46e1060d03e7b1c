#pragma once
// Consignee addresses of customers and vendors: the other parties to whom an
// invoice may be sent, numbered 1, 2, 3 ... within their party. Documents keep a
// consignee by that number, so the numbers of a party's consignees never change
// when the party is modified (rows are only ever added or removed at the end).
#include "masters/parties/parties.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velto {

class clsProd;

struct Consignee {
    // The texts in grid order: name, address 1, address 2, city, country, phone or
    // e-mail, TIN, excise registration.
    enum Field { Name, Addr1, Addr2, City, Country, Phmail, VATRegNo, CERegNo, FieldCount };
    int number = 0;
    QStringList texts = QStringList(FieldCount, QString());

    QString text(Field f) const { return texts.value(f); }
};

// The columns of the consignee table in grid order after the number.
QStringList consigneeTextColumns(const ConsigneeTableDef& t);

// The form a consignee text is kept in: trimmed and followed by one blank (a lone
// blank for an empty text); readers trim.
QString consigneeStoredText(const QString& text);

// The party's consignees in ascending number, texts trimmed. False when the read failed.
bool loadConsignees(clsProd& p, PartyKind kind, int key, QList<Consignee>* out);

// Replaces the party's consignee rows by these (deleting them all first; an empty
// list only deletes). Runs inside the caller's transaction.
bool replaceConsignees(clsProd& p, PartyKind kind, int key, const QList<Consignee>& rows, QString* why);

// Deletes the party's consignee rows (a party without any is not an error).
bool deleteConsignees(clsProd& p, PartyKind kind, int key, QString* why);

// Inside a party's Modify, before its consignee rows are replaced by `kept`: a stored
// consignee number that `kept` leaves out while a document names it is refused
// ("This record cannot be modified, Since the Consignee No. 2 is being used in
// 'Invoice - Sales' Screen !!!"), since the next consignee added would take the number
// and the document would name that other firm. Refused (failed) too when the check
// cannot run. Done when the rows may be replaced.
MasterOutcome keepNamedConsignees(clsProd& p, PartyKind kind, int key, const QList<Consignee>& kept);

} // namespace velto
