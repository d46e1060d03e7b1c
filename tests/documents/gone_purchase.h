#pragma once
// The purchase and stores saves whose master or order another workstation deletes
// (or, for an order, cancels) between the screen's read and the save: the goods
// received note (its vendor, a cost centre chosen by hand, the order picked, deleted
// or cancelled), and the store credit notes of the three sources (a cost centre
// chosen by hand).
#include "../purchase/grndata.h"
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "gonecase.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/parties.h"
#include "meanwhile_notes.h"

#include <QTest>

namespace velto::test::gone_purchase {

inline const QString GoneTail = QStringLiteral(" no longer exists: another workstation may have deleted it. Nothing was saved.");

// The other workstation deletes the master through its own Delete.
inline void deleteMaster(const MasterDecl& decl, int key)
{
    clsProd other;
    QVERIFY(other.Get_Connection());
    const MasterOutcome o = MasterTable(other, decl).remove(key);
    QVERIFY2(o.done(), qPrintable(o.text));
}

// ---- the goods received note ------------------------------------------------------------

enum class GrnGone { Vendor, CostCentre, Order, OrderCancelled, OrderCancelledBesideAnother };

// A new GRN of 3 of RM-1 into RECEIVING: Tool House's without an order when the
// vendor goes, else Steel Mart's on order 1 (the vendor's only order, or beside
// another live one of RM-1), with the cost centre Tool Room picked by hand when that
// goes. The order is cancelled as F10 on its screen cancels it.
class GrnCase final : public GoneCase {
public:
    explicit GrnCase(GrnGone g) : m_gone(g) {}

    void prepare(Fixture& f) override
    {
        addGrnWorld(f);
        f.exec("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (2, 'Tool Room', ' ', 0)");
        m_d = grnOnOrder({grnLine(1, "RM-1", "3")});
        m_d.poId = 1;
        m_d.storeName = QStringLiteral("RECEIVING");
        m_d.costCentreName = QStringLiteral("Main Plant");
        if (m_gone == GrnGone::Vendor) {
            m_d.vendorCode = 2;
            m_d.vendorName = QStringLiteral("Tool House");
            m_d.poNo.clear();
            m_d.poDate = QDate();
            m_d.poId = 0;
        } else if (m_gone == GrnGone::CostCentre) {
            m_d.costCentreId = 2;
            m_d.costCentreName = QStringLiteral("Tool Room");
        } else if (m_gone == GrnGone::OrderCancelledBesideAnother) {
            f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, CostCntrId, POTally, cancl, IsOpenPO, ReTrkRej) "
                   "VALUES (2, '2 /26-27', '12/06/2026', '2026-06-12 00:00:00', 1, 1, 0, 0, 0, 0)");
            f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, Qty, QtyToReci, Rate, Discount) "
                   "VALUES (2, 1, 1, 1, 6, 6, 80, 0)");
        }
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        if (m_gone == GrnGone::Order) {
            QString why;
            QCOMPARE(PurchaseOrders(other).remove(1, &why), OrderFamily::DeleteOutcome::Deleted);
            return;
        }
        if (m_gone == GrnGone::OrderCancelled || m_gone == GrnGone::OrderCancelledBesideAnother) {
            QString why;
            QVERIFY2(PurchaseOrders(other).setCancelled(1, true, &why), qPrintable(why));
            return;
        }
        if (m_gone == GrnGone::Vendor)
            deleteMaster(partyDecl(PartyKind::Vendor), 2);
        else
            deleteMaster(accountmasters::costCentreDecl(), 2);
    }
    DocOutcome save(Fixture& f) override { return SaveGrn(f.open(), m_d, true, 0); }
    QStringList tables() const override
    {
        return {"Purchase", "PurchaseSub", "PurchPO", "PurchPOsub", "PurchPOTrack", "StoreAdd", "StoreAddSub", "AutoCITS", "KeyMarks"};
    }
    QString refusal() const override
    {
        switch (m_gone) {
        case GrnGone::Vendor: return QStringLiteral("The vendor Tool House") + GoneTail;
        case GrnGone::CostCentre: return QStringLiteral("The cost centre Tool Room") + GoneTail;
        case GrnGone::OrderCancelled:
        case GrnGone::OrderCancelledBesideAnother:
            return QStringLiteral("Purchase order 1 /26-27 has been cancelled on another workstation. Choose the order again.");
        case GrnGone::Order: break;
        }
        return QStringLiteral("Purchase order 1 /26-27 no longer exists: another workstation may have deleted or changed it. "
                              "Choose the order again.");
    }

private:
    GrnGone m_gone;
    GrnData m_d;
};

// ---- the store credit notes -------------------------------------------------------------

enum class NoteOn { Purchase, SubContract, Production };

// A new note on a source of X-1 and Y-2 into MAIN, under the cost centre Tool Room
// that the clerk picked (the source names none).
class NoteCase final : public GoneCase {
public:
    explicit NoteCase(NoteOn s) : m_source(s) {}

    void prepare(Fixture& f) override
    {
        using namespace meanwhile_notes;
        addWorld(f);
        f.exec("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (7, 'Tool Room', ' ', 0)");
        const QStringList codes{Codes[0], Codes[1]};
        DocOutcome o;
        switch (m_source) {
        case NoteOn::Purchase: o = SaveGrn(f.open(), grn(codes, 1), true, 0); break;
        case NoteOn::SubContract: o = SubConGrns(f.open()).save(subConGrn(codes, 1), true); break;
        case NoteOn::Production: o = ReturnNotes(f.open()).save(returnNote(codes, 5), true, true); break;
        }
        QVERIFY2(o.ok(), qPrintable(o.text));
        m_sourceId = o.key;
        m_shown = SourceCreditNotes(f.open(), kind()).source(m_sourceId);
        QVERIFY(m_shown.ok);
    }
    void deleteElsewhere(QSqlDatabase) override { deleteMaster(accountmasters::costCentreDecl(), 7); }
    DocOutcome save(Fixture& f) override
    {
        SourceCreditNoteData d;
        d.sourceId = m_sourceId;
        d.date = QDateTime(QDate(2026, 6, 21), QTime(10, 0));
        d.destStoreId = 2;
        d.destStoreName = QStringLiteral("MAIN");
        d.costCentreId = 7;
        d.costCentreName = QStringLiteral("Tool Room");
        d.prepBy = QStringLiteral("Stores");
        d.party = m_shown.party;
        for (const velto::NoteSourceLine& l : m_shown.lines)
            d.lines.append({l.slNo, l.received, Quantity(), QString(), l.received, l.itemId, l.received});
        if (m_source != NoteOn::Purchase)
            return SourceCreditNotes(f.open(), kind()).save(d, true, 0);
        // The purchase note's own save, as its screen calls it.
        ScnData s{d.sourceId, d.date, d.destStoreId, d.costCentreId, d.prepBy, d.remark, {}, d.party.toLongLong(),
                  d.destStoreName, d.costCentreName};
        for (const SourceCreditNoteLine& l : d.lines)
            s.lines.append({l.slNo, QString(), l.accepted, l.rejected, l.remark, l.toStock, l.itemId, l.received});
        return saveScn(f.open(), s, true, 0);
    }
    QStringList tables() const override
    {
        return {QLatin1String(kind().sourceTable), QLatin1String(kind().linesTable), "StoreIss", "StoreIssSub", "StoreAdd",
                "StoreAddSub", "AutoCITI", "AutoCITS", "KeyMarks", "PurchPOTrack"};
    }
    QString refusal() const override { return QStringLiteral("The cost centre Tool Room") + GoneTail; }

private:
    const SourceCreditNoteKind& kind() const
    {
        switch (m_source) {
        case NoteOn::Purchase: return purchaseCreditNote();
        case NoteOn::SubContract: return subContractCreditNote();
        case NoteOn::Production: break;
        }
        return productionCreditNote();
    }

    NoteOn m_source;
    int m_sourceId = 0;
    velto::NoteSource m_shown;
};

inline QList<GoneRow> rows()
{
    auto grn = [](GrnGone g) { return [g] { return std::unique_ptr<GoneCase>(new GrnCase(g)); }; };
    auto note = [](NoteOn s) { return [s] { return std::unique_ptr<GoneCase>(new NoteCase(s)); }; };
    return {
        {"GRN, vendor deleted", grn(GrnGone::Vendor)},
        {"GRN, cost centre deleted", grn(GrnGone::CostCentre)},
        {"GRN, purchase order deleted", grn(GrnGone::Order)},
        {"GRN, purchase order cancelled (the vendor's only live order)", grn(GrnGone::OrderCancelled)},
        {"GRN, purchase order cancelled (the vendor has another)", grn(GrnGone::OrderCancelledBesideAnother)},
        {"purchase store credit note, cost centre deleted", note(NoteOn::Purchase)},
        {"sub-contract store credit note, cost centre deleted", note(NoteOn::SubContract)},
        {"production store credit note, cost centre deleted", note(NoteOn::Production)},
    };
}

} // namespace velto::test::gone_purchase
