#pragma once
// The Annexure II of a sub-contract DC outwards: a serial number and the nine items
// of the excise declaration, kept on the challan's own row (the Annex* columns of
// DcSubConOutgoing). The number runs within the financial year (1 April up to the
// next 1 April): proposed from today's year, tested in the year of the DC's date.
// The proposal of a new annexure comes from the challan as its screen shows it.
#include "core/platform/messages.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto {

struct AnnexureData {
    int annexNo = 0;
    QString goodsDesc, idMark, qty, tariff, estiVal, debitEntry, nature, place, duration;
    // The nine texts in the order of the form (1 to 9).
    QStringList texts() const { return {goodsDesc, idMark, qty, tariff, estiVal, debitEntry, nature, place, duration}; }
};

struct AnnexureRefusal {
    int field = -1;     // 0: the number; 1 to 9: the items in the form's order
    QString text;
    MsgIcon icon = MsgIcon::Critical;
    bool ok() const { return text.isEmpty(); }
};

// A line of the challan as its grid shows it: the item sent and its quantity.
struct AnnexureSourceLine {
    QString code, qty;
};

class Annexures {
public:
    explicit Annexures(QSqlDatabase db) : m_db(std::move(db)) {}

    // The challan's stored annexure: nullopt with *error when it could not be read;
    // exists false when no challan has the id; annexNo 0 when it has none yet.
    struct Stored {
        bool exists = false;
        AnnexureData data;
    };
    std::optional<Stored> load(int dcId, QString* error = nullptr);
    // 1 + the largest number of the challans dated in the financial year of `day`; 0 when unreadable.
    int nextNumber(const QDate& day);
    // The proposal from the challan: place = the sub-contractor, debit entry = the DC
    // date, the tariff headings of the items sent, the quantity sent with line 1's unit.
    AnnexureData prefill(const QString& suppName, const QDate& dcDate, const QList<AnnexureSourceLine>& lines);
    // The distinct non-blank values of a list column (AnnexGoodsDesc, AnnexNature, AnnexDuration), sorted.
    QStringList choices(const QString& column);

    // The number free among the other challans of the DC date's year, then the nine
    // texts in order. A check that cannot run refuses.
    AnnexureRefusal validate(int dcId, const QDate& dcDate, const AnnexureData& d);
    // Stores it in one transaction (the number tested again inside it). A challan
    // that is gone, or a rewrite that changes no row, fails with *error.
    bool save(int dcId, const QDate& dcDate, const AnnexureData& d, AnnexureRefusal* refusal, QString* error);

private:
    std::optional<bool> numberTaken(int dcId, const QDate& dcDate, int annexNo);
    QSqlDatabase m_db;
};

} // namespace velto
