/*
 * Builds the test cases in which a clerk's reading of a debit note or a salary month goes out of
 * date because a second connection writes to the same rows. Each case keeps its last reading in a
 * member: readAgain fills it, save writes from it and checkStored compares the database with it.
 * The expected figures hold only when changeElsewhere comes after prepare, and a fresh readAgain
 * and save come before checkStored. rows() pairs each change with a factory for its case.
 */
#pragma once
// The debit note on a sales invoice and the salary month, each against another
// workstation:
//   the note: the invoice modified to cover a second challan; the invoice deleted and
//     its challans invoiced again, the shown challan under another number;
//   the salary month: the month's attendance saved with 5 days absent; the loan
//     corrected from 12000 to 6000; an advance of 2000 paid in the month.
#include "meanwhilecase.h"

#include "../sales/invoicefixture.h"
#include "accounts/invoicenote.h"
#include "accounts/voucher.h"
#include "hr/attendance.h"
#include "hr/ptslabs.h"
#include "hr/salaryinputs.h"
#include "hr/salarysave.h"
#include "hr/staffloan.h"
#include "sales/invoice.h"

#include <QList>
#include <QTest>

namespace velto::test::meanwhile_accounts {

// ---- the debit note on a sales invoice ------------------------------------------------

// Invoice `no` of customer 1 over the challans, rated as the invoice screen rates them:
// pins 7 x 10, shafts 4 x 20 (challan 1: 150); shafts 3 x 30 (challan 2: 90).
inline DocOutcome invoiceChallans(QSqlDatabase db, const QString& no, const QList<int>& dcs,
                                  const sales::InvoiceOnScreen& own = {})
{
    // Starts false, so a read that never reports success counts as failed.
    bool ok = false;
    QList<sales::InvoiceLineRow> lines = sales::invoiceLines(db, dcs, false, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("the challans could not be read"));
    // The challan is tested before the item: challan 2 takes 30 for its shafts, which would
    // otherwise fall through to the 20 of challan 1.
    for (sales::InvoiceLineRow& l : lines)
        l.rate = Decimal(l.dcInvId == 2 ? 30 : l.itemId == 1 ? 10 : 20);
    sales::InvoiceHeader h;
    h.invNo = no;
    // loadInvoice in changeElsewhere looks the invoice up by number, customer and this date, so
    // the three must stay in step with the lookups there.
    h.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    h.custId = 1;
    return sales::saveInvoice(db, h, lines, own, false, 2);
}

// Debits 40 against the invoice that holds challan 1. The note is opened by row 1 of DcInv and not
// by invoice number, so it can follow the challan when its number changes.
class InvoiceNoteCase : public MeanwhileCase {
public:
    enum class Change { SecondChallan, InvoicedAgain };
    explicit InvoiceNoteCase(Change c) : m_change(c) {}

    void prepare(Fixture& f) override
    {
        seedInvoiceWorld(f);
        // SecondChallan starts from challan 1 alone, leaving challan 2 free to be added later;
        // InvoicedAgain starts from both, so that they can be split into two invoices.
        const QList<int> dcs = m_change == Change::SecondChallan ? QList<int>{1} : QList<int>{1, 2};
        const DocOutcome saved = invoiceChallans(f.open(), QStringLiteral("5"), dcs);
        QVERIFY2(saved.ok(), qPrintable(saved.text));
        // The first reading is taken before the change, so a save made without another readAgain
        // carries the outdated note.
        readAgain(f);
    }

    void changeElsewhere(QSqlDatabase other) override
    {
        if (m_change == Change::SecondChallan) {
            // The invoice's Modify with challan 2 added to it.
            const std::optional<sales::StoredInvoice> inv =
                sales::loadInvoice(other, {QStringLiteral("5"), 1, QDate(2026, 6, 20)});
            QVERIFY(inv);
            // Passing the invoice as loaded makes this a modification of invoice 5; with the
            // default argument, as in prepare, it would be a new one.
            const DocOutcome o = invoiceChallans(other, QStringLiteral("5"), {1, 2}, inv->shown());
            QVERIFY2(o.ok(), qPrintable(o.text));
            return;
        }
        // Deleted, then the challans invoiced apart: challan 1 (the row the note was
        // opened on) as invoice 6, challan 2 as invoice 5 again.
        const auto shown = sales::loadInvoice(other, {QStringLiteral("5"), 1, QDate(2026, 6, 20)});
        QVERIFY(shown);
        // The deletion comes first because it releases both the challans and number 5, which
        // challan 2 takes over below. A note saved by the old number alone would then land on
        // challan 2.
        QVERIFY(sales::deleteInvoice(other, shown->shown()).ok());
        const DocOutcome six = invoiceChallans(other, QStringLiteral("6"), {1});
        QVERIFY2(six.ok(), qPrintable(six.text));
        const DocOutcome five = invoiceChallans(other, QStringLiteral("5"), {2});
        QVERIFY2(five.ok(), qPrintable(five.text));
    }

    DocOutcome save(Fixture& f) override
    {
        return accounts::saveInvoiceNote(f.open(), m_note, Decimal(40), Decimal(0), QStringLiteral("rate difference"));
    }

    void readAgain(Fixture& f) override
    {
        const DocOutcome o = accounts::readInvoiceNote(f.open(), accounts::NoteArea::Mfg, 1, &m_note);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }

    void checkStored(Fixture& f) override
    {
        // One text per challan row. COALESCE turns a debit never entered into 0, and TRIM drops
        // any padding around the number.
        const QString rows = QStringLiteral("SELECT DcInvId, TRIM(InvNo), COALESCE(Debit, 0), DebitAmt, DebitRem, Balance "
                                            "FROM DcInv WHERE DcInvId IN (1, 2) ORDER BY DcInvId");
        if (m_change == Change::SecondChallan) {
            QCOMPARE(m_note.rowIds, (QList<int>{1, 2}));
            // Both rows carry the figures of the whole invoice: 150 + 90 = 240, less the debit of
            // 40, leaves 200.
            QCOMPARE(f.rows(rows), (QStringList{"1|5|40|40|rate difference|200", "2|5|40|40|rate difference|200"}));
        } else {
            QCOMPARE(m_note.invNo, QStringLiteral("6"));
            QCOMPARE(m_note.rowIds, QList<int>{1});
            // Only challan 1 is debited: 150 - 40 = 110 under invoice 6. Challan 2 keeps its full
            // 90 although it now bears the number the note was first read under.
            QCOMPARE(f.rows(rows), (QStringList{"1|6|40|40|rate difference|110", "2|5|0|0| |90"}));
        }
    }

    QStringList tables() const override { return {QStringLiteral("DcInv")}; }

private:
    Change m_change;
    accounts::InvoiceNote m_note;
};

// ---- the salary month ---------------------------------------------------------------------

// May 2026 (31 days) of Anil (staff 1): every day present, a loan of 12000 over 12
// months issued in April and not yet recovered from, no advance yet.
inline void seedSalaryMonth(Fixture& f)
{
    f.exec("INSERT INTO staff (StaffId, StaffName, Dept, StatusC, DOJ, payoldbal) VALUES "
           "(1, 'Anil', 'Plant', 1, '2020-01-01 00:00:00', 0)");
    // Clears any row already there, so the percentages inserted next are the only ones to be read.
    f.exec("DELETE FROM Misc");
    f.exec("INSERT INTO Misc (PF, ESI) VALUES (12, 1.75)");
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
           "(1, 1, 'House', 12000, 12, '2026-04-10 00:00:00', 12000)");
}

// The month's attendance saved as the attendance screen saves it, `absent` days
// from the 1st absent and the rest present.
inline QString saveAttendance(QSqlDatabase db, int absent)
{
    // Returns the save's message, which callers compare with an empty string for success. `absent`
    // must lie between 0 and 31 to keep one code per day: 5 gives five A and 26 P.
    hr::EmployeeDays d;
    d.staffId = 1;
    d.codes = QString(absent, QLatin1Char('A')) + QString(31 - absent, QLatin1Char('P'));
    for (int i = 0; i < 31; ++i)
        d.hours << Decimal(0);
    return hr::saveMonth(db, 2026, 5, 31, QString(31, QLatin1Char('0')), {d}).text;
}

// Saves a new salary for May 2026 from the sources read last; each change alters one of those
// sources: the attendance, the loan or the advance.
class SalaryMonthCase : public MeanwhileCase {
public:
    enum class Change { Attendance, Loan, Advance };
    explicit SalaryMonthCase(Change c) : m_change(c) {}

    void prepare(Fixture& f) override
    {
        seedSalaryMonth(f);
        // Attendance has to be stored before the first reading, which takes the days present from
        // it.
        QCOMPARE(saveAttendance(f.open(), 0), QString());
        readAgain(f);
        QCOMPARE(m_record.in.daysPresent, Decimal(31));
        QCOMPARE(m_record.loanBalBefore, Decimal(12000));
    }

    void changeElsewhere(QSqlDatabase other) override
    {
        switch (m_change) {
        case Change::Attendance: QCOMPARE(saveAttendance(other, 5), QString()); break;
        // Over the same 12 months the instalment falls from 1000 to 500.
        case Change::Loan: {
            // Corrected on the loan screen while nothing is recovered from it.
            hr::StaffLoanText loan{1, true, false, QStringLiteral("House"), QStringLiteral("6000"), QStringLiteral("12"),
                                   QStringLiteral("10/04/2026")};
            const hr::LoanSave s = hr::saveStaffLoans(other, 1, {loan});
            QVERIFY2(s.ok(), qPrintable(s.error));
            break;
        }
        case Change::Advance: {
            accounts::Voucher v;
            v.kind = accounts::Kind::Payment;
            v.date = QDateTime(QDate(2026, 5, 20), QTime(11, 0));
            v.isExpense = true;
            v.head = 2;  // salary advance
            // The name matches the seeded staff row and the one readAgain passes to
            // LoadMonthSources, and the date above falls within May.
            v.party = QStringLiteral("Anil");
            v.way = accounts::Way::Cash;
            v.type = accounts::type::Automatic;
            v.lines = {accounts::VoucherLine{Decimal(2000)}};
            const DocOutcome o = accounts::saveVoucher(other, &v);
            QVERIFY2(o.ok(), qPrintable(o.text));
            break;
        }
        }
    }

    DocOutcome save(Fixture& f) override
    {
        // The first field set in the result decides the outcome: an error is a failure, while
        // changed sources, a stale record and any other refusal all count as refused.
        const hr::SalaryWrite w = hr::saveSalary(f.open(), m_record, false);
        if (!w.error.isEmpty())
            return DocOutcome::failed(w.error);
        if (!w.changed.isEmpty())
            return DocOutcome::refused(w.changed);
        if (w.stale)
            return DocOutcome::refused(hr::SalaryStaleText);
        if (!w.refusal.isEmpty())
            return DocOutcome::refused(w.refusal);
        return DocOutcome::done(1);
    }

    // The month as the salary screen shows a new month, the basic rate typed by the
    // clerk and the rest proposed.
    void readAgain(Fixture& f) override
    {
        QSqlDatabase db = f.open();
        QString error;
        hr::SalaryRecord& r = m_record;
        // Starts from an empty record, so no figure of an earlier reading survives into the new
        // one.
        r = hr::SalaryRecord();
        r.when = {2026, 5};
        r.staffId = 1;
        r.salDate = QDate(2026, 5, 31);
        hr::MonthSources read;
        QVERIFY2(hr::LoadMonthSources(db, 1, QStringLiteral("Anil"), 2026, 5, &read, &error), qPrintable(error));
        const hr::LoanDue due = hr::loanDueOf(read.loans, 2026, 5, &error);
        QVERIFY2(due.ok, qPrintable(error));
        const hr::AttendanceDays& att = read.attendance;
        const Decimal advance = read.advance;
        // The sources go to saveSalary together with the figures derived from them, so both must
        // come from the same reading.
        r.read = read;
        QVERIFY(hr::readPtSlabs(db, &r.in.slabs, &error));
        QVERIFY(hr::readPfEsiPercent(db, &r.in.pfPercent, &r.in.esiPercent, &error));
        r.in.workingDays = att.workingDays;
        r.in.daysPresent = att.daysPresent;
        r.in.leaveDays = att.leaveDays;
        r.in.otHours = att.otHours;
        r.in.basic = Decimal(31000);
        r.in.advance = advance;
        r.in.loan = due.proposal;
        r.loanBalBefore = due.balance;
        r.in.oldBalance = hr::readPayOldBal(db, 1, &error);
        // Runs after every input is set, since it works from r.in alone; the amount paid is then
        // taken as computed.
        r.out = hr::ComputeSalary(r.in);
        r.paid = r.out.paid;
    }

    void checkStored(Fixture& f) override
    {
        const hr::SalaryRecord& r = m_record;
        // Joined in the column order of the SELECT below. Comparing with a one-element list also
        // proves that exactly one salary row was stored.
        const QString shown = QStringList{r.in.daysPresent.toPlainString(), r.in.advance.toPlainString(),
                                          r.in.loan.toPlainString(), r.loanBalBefore.toPlainString(),
                                          r.out.net.toPlainString()}
                                  .join(QLatin1Char('|'));
        QCOMPARE(f.rows("SELECT DaysPresent, SalAdvance, LoanAmtDed, LoanBalB4, NetPay FROM Salary"), QStringList{shown});
        switch (m_change) {
        case Change::Attendance:
            QCOMPARE(r.in.daysPresent, Decimal(26));
            // 31 - 5 = 26 days present; the loan still recovers 12000 / 12 = 1000, leaving 11000.
            QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), QStringList{"11000"});
            break;
        case Change::Loan:
            QCOMPARE(r.loanBalBefore, Decimal(6000));
            // 6000 / 12 = 500 is recovered, leaving 5500; an instalment from the first reading
            // would have left 5000.
            QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), QStringList{"5500"});
            break;
        case Change::Advance: QCOMPARE(r.in.advance, Decimal(2000)); break;
        }
    }

    QStringList tables() const override
    {
        return {QStringLiteral("Salary"), QStringLiteral("StaffLoan"), QStringLiteral("StaffLoanDedTrack"),
                QStringLiteral("staff"), QStringLiteral("KeyMarks")};
    }

private:
    Change m_change;
    hr::SalaryRecord m_record;
};

inline QList<MeanwhileRow> rows()
{
    using N = InvoiceNoteCase::Change;
    using S = SalaryMonthCase::Change;
    // The change is captured by value because the inner function outlives this call. Each call of
    // it makes a new case, so no reading is shared between runs.
    auto note = [](N c) { return [c] { return std::unique_ptr<MeanwhileCase>(new InvoiceNoteCase(c)); }; };
    auto salary = [](S c) { return [c] { return std::unique_ptr<MeanwhileCase>(new SalaryMonthCase(c)); }; };
    return {
        {"debit note: the invoice now covers a second challan", note(N::SecondChallan)},
        {"debit note: the invoice deleted, its challan invoiced under another number", note(N::InvoicedAgain)},
        {"salary month: attendance saved with 5 days absent", salary(S::Attendance)},
        {"salary month: the loan corrected from 12000 to 6000", salary(S::Loan)},
        {"salary month: an advance of 2000 paid in the month", salary(S::Advance)},
    };
}

} // namespace velto::test::meanwhile_accounts
