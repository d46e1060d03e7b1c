/*
 * Keeps the main window's decisions as data and plain functions, without touching a widget: the
 * menu tree, the screen behind a command, the commands a rights row switches off, the due-date
 * tests and some message texts. The parts are joined by command name: a name from menuTree() is
 * looked up with screenCommand() and appears in the same spelling in the result of
 * commandsToDisable(). These names are compared letter for letter, so a rename has to be made in
 * each table that holds it. The tables are function-local statics, built on first use and handed
 * out by const reference, so references and pointers into them stay valid while the program runs.
 */
#include "core/admin/mainwindowrules.h"

#include "core/platform/rights.h"

namespace velto::mainwin {

namespace {

// A command is a node with a name and no children. The text is read as Latin-1, so a literal with
// other characters would come out wrong.
MenuNode cmd(const char* name, const char* caption) { return MenuNode{QString::fromLatin1(name), QString::fromLatin1(caption), {}}; }
// A separator is a node left at its defaults; its empty name sets it apart from commands and
// submenus.
MenuNode sep() { return MenuNode{}; }
// The children may themselves be built with menu(), which is how submenus nest, as mnuMaster holds
// mnuAdmin and that holds mnuUser.
MenuNode menu(const char* name, const char* caption, QList<MenuNode> children)
{
    return MenuNode{QString::fromLatin1(name), QString::fromLatin1(caption), std::move(children)};
}

} // namespace

const QList<MenuNode>& menuTree()
{
    // In captions a single & marks the keyboard letter and && shows one ampersand, so
    // "Manufacturing  &&  Labour" needs both. The names are keys and not shown text: captions can
    // change freely, while a changed name loses its row in screenCommands() and its match in the
    // rights list.
    static const QList<MenuNode> tree = {
        menu("mnuMaster", "MASTER", {
            menu("mnuAdmin", "Admin", {
                cmd("mnuUser", "&Users"),
                cmd("mnuUserRight", "&User Rights"),
                cmd("mnuUserStatus", "User &Status"),
            }),
            menu("mnuHumanResource", "Human Resource", {
                cmd("mnuStaff", "&Employee Details"),
                sep(),
                cmd("mnuShiftAlloc", "Shift &Allocation"),
                cmd("mnuSalHead", "Salary &Headings"),
            }),
            menu("mnuGeneral", "General", {
                cmd("mnuMachine", "&Machine"),
                sep(),
                cmd("mnuCustomer", "&Customer (Sales/Labour)"),
                sep(),
                cmd("mnuSupplier", "&Supplier (SubContract)"),
                cmd("mnuVendor", "&Vendor (Purchase)"),
            }),
            menu("mnuInventory", "Inventory", {
                cmd("mnuCategory", "&Category"),
                cmd("mnuItem", "&Item"),
                sep(),
                cmd("mnuBOM", "Bill Of Materials"),
                sep(),
                cmd("mnuStores", "Stores (Warehouses)"),
            }),
            cmd("mnuProcId", "Process"),
            menu("mnuAccounts", "Accounts", {
                cmd("mnuExpense", "&Expense"),
                cmd("mnuIncome", "&Income"),
                sep(),
                cmd("mnuBank", "&Bank Details"),
                cmd("mnuCurrency", "&Currerncy"),
                cmd("mnuCurrToday", "Currency &Today"),
                sep(),
                cmd("mnuCostCntr", "C&ostCenter"),
            }),
            cmd("mnuMisc", "My Company Details"),
        }),
        menu("mnuProduction", "Production ", {
            cmd("mnuProductionLog", "Production Log"),
            cmd("mnuIWOIss", "Internal Work Order cum Material Issue"),
            sep(),
            cmd("mnuIWOret", "Produced Material - Return"),
            cmd("mnuProdnStoreCrNote", "Store Credit Note"),
        }),
        menu("mnuPlan", "Planning", {
            cmd("mnuAssmReqAnaly", "Assembly - Requirement Analysis"),
            cmd("mnuMatlReqAnaly", "Material - Requirement Analysis"),
            cmd("mnuPlanChart", "Production Plan Chart"),
            cmd("mnuPlanProdCapa", "Production Capacity"),
            cmd("mnuProdSchd", "Production Schedule"),
            sep(),
            cmd("mnuEsti", "Estimation"),
        }),
        menu("mnuInventory_T", "INVENTORY_T", {
            cmd("mnuStock", "&Stock Position"),
            sep(),
            cmd("mnuStkIssueBill", "Material &Issue Note"),
            cmd("mnuToolCrib", "&Tool Crib"),
            sep(),
            cmd("mnuSCNGen", "Store Credit &Note (General)"),
            cmd("mnuStoreInterTrans", "Inter-Store Trans&fer"),
        }),
        menu("mnuPurchase", "Purchase", {
            cmd("mnuEnquiry", "&Enquiry"),
            sep(),
            cmd("mnuPurchPOout", "&Purchase Order - Outgoing"),
            sep(),
            cmd("mnuPurchBills", "&Goods Received Note"),
            cmd("mnuPurchStoreCrNote", "&Store Credit Note"),
            sep(),
            cmd("mnuInvPurchIn", "&Invoice Inwards"),
        }),
        menu("mnusales", "Sales", {
            cmd("mnuQuote", "&Quotation"),
            sep(),
            menu("mnusalesManu", "&Manufacturing", {
                cmd("mnuMfgPOIn", "Purchase Order - Inwards"),
                sep(),
                cmd("mnuMfgDc", "&DC"),
                cmd("mnuMfgInvoice", "&Invoice"),
            }),
            menu("mnulabour", "&Labour", {
                cmd("mnuLabPOIn", "Work Order - Inwards"),
                cmd("mnuLabDCin", "DC Inwards"),
                sep(),
                cmd("mnuLabDcOut", "DC Outwards"),
                cmd("mnuLabInv", "Invoice"),
            }),
        }),
        menu("mnusubcontract", "SubContract", {
            cmd("mnuSubConPOOut", "&Work Order - Outwards"),
            cmd("mnuDcSubConOut", "&DC  Outwards"),
            sep(),
            cmd("mnuDcSubConIn", "&Goods Received Note"),
            cmd("mnuDcSubConStoreCrNote", "&Store Credit Note"),
            sep(),
            cmd("mnuInvSubConIn", "&Invoice  Inwards"),
        }),
        menu("mnuZorder", "zorder", {
            cmd("mnuFront", "&Bring to Front"),
            cmd("mnuBack", "&Send to Back"),
        }),
        menu("mnuTransAccounts", "Accounts Transactions", {
            cmd("mnuPayments", "&Payments"),
            cmd("mnuReceipts", "&Receipts"),
            cmd("mnuBankTrans", "&Bank Transactions"),
            sep(),
            cmd("mnuAdvAdjust", "&Advance Adjustments"),
        }),
        menu("mnuhr", "Human Resource", {
            cmd("mnuAttendance", "&Attendance"),
            cmd("mnuSalary", "&Salary"),
            sep(),
            cmd("mnuStaffLoan", "&Staff Loan"),
        }),
        menu("mnuMaintain", "Maintenance", {
            cmd("mnuMaintainSch", "Maintenance &Schedule"),
            cmd("mnuMaintainPro", "Maintenance Process"),
            sep(),
            cmd("mnuBreak", "BreakDown Maintenance"),
            cmd("mnuCalibrate", "Calibration History and Maintainence"),
        }),
        menu("mnuInspection", "Inspection ", {
            menu("mnuInsMfgLab", "Manufacturing  &&  Labour", {
                cmd("mnuInsMfgLabRand", "Random Samples"),
                cmd("mnuInsMfgLabIndivi", "Individual Samples"),
            }),
            cmd("mnuInsSubCon", "SubContract"),
            sep(),
            cmd("mnuInsCommon", "Inspection COMMON"),
        }),
        menu("mnuUtil", "Utilities", {
            cmd("mnuFileCorres", "Correspondences"),
            sep(),
            cmd("mnuCalculator", "&Calculator"),
            cmd("mnuConversion", "&Conversion"),
            sep(),
            cmd("mnuMessenger", "MESSENGER"),
            cmd("mnuOrganiser", "Organiser"),
            sep(),
            cmd("mnuCompDB", "&Compact Database"),
        }),
        menu("mnuSel", "SelectList", {
            cmd("mnuSelAll", "Select ALL"),
            cmd("mnuSelNone", "Select NONE"),
        }),
    };
    return tree;
}

bool isPopupOnlyMenu(const QString& menuName)
{
    // Both names are top-level entries of menuTree(). The comparison is exact, so renaming either
    // one there without changing it here makes it count as an ordinary menu.
    return menuName == QLatin1String("mnuZorder") || menuName == QLatin1String("mnuSel");
}

const QList<ScreenCommand>& screenCommands()
{
    using M = OpenManner;
    // Each row ties a command to a screen name and the manner of opening it. Front is the usual
    // manner; frmProdn, frmProdSchedule, frmCalibrate, frmCal, frmFileCorres and frmOrganise have
    // their own. The tree's mnuFront, mnuBack, mnuSelAll, mnuSelNone and mnuCompDB have no row
    // because they open no screen from this table, so a lookup of them gives null.
    static const QList<ScreenCommand> list = {
        {"mnuUser", "frmUserEntry", M::Front},
        {"mnuUserRight", "frmUserRights", M::Front},
        {"mnuUserStatus", "frmViewImpSys", M::Front},
        {"mnuStaff", "frmStaff", M::Front},
        {"mnuShiftAlloc", "frmShiftAlloc", M::Front},
        {"mnuSalHead", "frmColHeadingPR", M::Front},
        {"mnuMachine", "frmMachine", M::Front},
        {"mnuCustomer", "frmCustomer", M::Front},
        {"mnuSupplier", "frmSupplier", M::Front},
        {"mnuVendor", "frmVendor", M::Front},
        {"mnuCategory", "frmCategory", M::Front},
        {"mnuItem", "frmItem", M::Front},
        {"mnuBOM", "frmStkRedDefine", M::Front},
        {"mnuStores", "frmStores", M::Front},
        {"mnuProcId", "frmProcessID", M::Front},
        {"mnuExpense", "frmExpense", M::Front},
        {"mnuIncome", "frmIncome", M::Front},
        {"mnuBank", "frmBanks", M::Front},
        {"mnuCurrency", "frmCurrency", M::Front},
        {"mnuCurrToday", "frmCurrToday", M::Front},
        {"mnuCostCntr", "frmCostCenter", M::Front},
        {"mnuMisc", "frmMisc", M::Front},
        {"mnuProductionLog", "frmProdn", M::PlaceShowFront},
        {"mnuIWOIss", "frmProdnWOIssue", M::Front},
        {"mnuIWOret", "frmProdnWOReturn", M::Front},
        {"mnuProdnStoreCrNote", "frmProdnStoreCrNote", M::Front},
        {"mnuAssmReqAnaly", "frmAssmReqAnaly", M::Front},
        {"mnuMatlReqAnaly", "frmMatReqAnaly", M::Front},
        {"mnuPlanChart", "frmPlanY", M::Front},
        {"mnuPlanProdCapa", "frmPlanProdCapacity", M::Front},
        {"mnuProdSchd", "frmProdSchedule", M::PlaceShowFront},
        {"mnuEsti", "frmEstimation", M::Front},
        {"mnuStock", "frmStock", M::Front},
        {"mnuStkIssueBill", "frmStockIssue", M::Front},
        {"mnuToolCrib", "frmToolCrib", M::Front},
        {"mnuSCNGen", "frmSCNGen", M::Front},
        {"mnuStoreInterTrans", "frmStoreInterTrans", M::Front},
        {"mnuEnquiry", "frmEnquiry", M::Front},
        {"mnuPurchPOout", "frmPurchasePO", M::Front},
        {"mnuPurchBills", "frmPurchaseGRN", M::Front},
        {"mnuPurchStoreCrNote", "frmPurchStoreCrNote", M::Front},
        {"mnuInvPurchIn", "frmInvoicePurch", M::Front},
        {"mnuQuote", "frmQuote", M::Front},
        {"mnuMfgPOIn", "frmMfgPO", M::Front},
        {"mnuMfgDc", "frmDC", M::Front},
        {"mnuMfgInvoice", "frmInvoice", M::Front},
        {"mnuLabPOIn", "frmLabourPO", M::Front},
        {"mnuLabDCin", "frmDCIncoming", M::Front},
        {"mnuLabDcOut", "frmDCOutgoing", M::Front},
        {"mnuLabInv", "frmInvoiceL", M::Front},
        {"mnuSubConPOOut", "frmSubConPO", M::Front},
        {"mnuDcSubConOut", "frmDCSubConOut", M::Front},
        {"mnuDcSubConIn", "frmDCSubConIn", M::Front},
        {"mnuDcSubConStoreCrNote", "frmDcSubConStoreCrNote", M::Front},
        {"mnuInvSubConIn", "frmInvoiceSC", M::Front},
        {"mnuPayments", "frmPayments", M::Front},
        {"mnuReceipts", "frmReceipts", M::Front},
        {"mnuBankTrans", "frmBankTrans", M::Front},
        {"mnuAdvAdjust", "frmAdvAdjust", M::Front},
        {"mnuAttendance", "frmAttendance", M::Front},
        {"mnuSalary", "frmSalary", M::Front},
        {"mnuStaffLoan", "frmStaffLoan", M::Front},
        {"mnuMaintainSch", "frmMaintain", M::Front},
        {"mnuMaintainPro", "frmMaintainPro", M::Front},
        {"mnuBreak", "frmBrkDnMaint", M::Front},
        {"mnuCalibrate", "frmCalibrate", M::FrontThenShow},
        {"mnuInsMfgLabRand", "frmInspection", M::Front},
        {"mnuInsMfgLabIndivi", "frmInspectionInde", M::Front},
        {"mnuInsSubCon", "frmInspectionSC", M::Front},
        {"mnuInsCommon", "frmInspectionIn", M::Front},
        {"mnuFileCorres", "frmFileCorres", M::ModalWhereLast},
        {"mnuCalculator", "frmCal", M::FrontThenShow},
        {"mnuConversion", "frmConv", M::Front},
        {"mnuMessenger", "frmMessenger", M::Front},
        {"mnuOrganiser", "frmOrganise", M::OwnWindow},
    };
    return list;
}

const ScreenCommand* screenCommand(const QString& command)
{
    // The loop variable has to stay a reference: the address returned is that of the list's own
    // element, and a copy would be gone after the return. The list owns the element, so the caller
    // must not delete it.
    for (const ScreenCommand& c : screenCommands())
        if (c.command == command)
            return &c;
    // Reached for submenus, separators and commands without a screen, so callers have to test the
    // result before using it.
    return nullptr;
}

const QList<RightsCommand>& rightsCommands()
{
    // The command names follow the menu; four columns are spelled differently
    // (the database ignores the letter case of column names).
    static const QList<RightsCommand> list = [] {
        // The key is the column's spelling, the value the menu's. Without the entry for mnuSTORES,
        // for example, the disabled command would be reported as "mnuSTORES", which matches no
        // node of the tree.
        static const QHash<QString, QString> commandOf = {
            {"mnuIWOiss", "mnuIWOIss"},
            {"mnuSTORES", "mnuStores"},
            {"mnureceipts", "mnuReceipts"},
            {"mnuadvAdjust", "mnuAdvAdjust"},
        };
        QList<RightsCommand> l;
        // A column that is not in the map serves as its own command name, so a new column needs an
        // entry only when its spelling differs from the menu. The list keeps the order of
        // menuColumns() and is built once; the lambda does not run again on later calls.
        for (const QString& column : rights::menuColumns())
            l.append({commandOf.value(column, column), column});
        return l;
    }();
    return list;
}

const QStringList& openToEverybody()
{
    // commandsToDisable() does not consult this list; it goes by the rights row alone. A caller
    // that wants these commands kept open has to apply the list itself.
    static const QStringList list = {"mnuCalculator", "mnuConversion", "mnuMessenger", "mnuOrganiser"};
    return list;
}

QStringList commandsToDisable(const QHash<QString, QVariant>& row)
{
    // The row's keys may come in any letter case, so both sides are lowered before they are
    // compared: a key "MNUSTORES" and the column "mnuSTORES" meet as "mnustores".
    QHash<QString, QVariant> byLower;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        byLower.insert(it.key().toLower(), it.value());
    QStringList out;
    for (const RightsCommand& rc : rightsCommands()) {
        const QVariant v = byLower.value(rc.column.toLower());
        // A column absent from the row yields an invalid value and an empty field a null one; in
        // both cases the command is left out of the result. An empty row therefore gives an empty
        // list.
        if (v.isNull() || !v.isValid())
            continue;
        bool ok = false;
        // The conversion accepts an integer, a real or numeric text, so 0, 0.0 and "0" all count
        // as zero. Text that is no number clears ok; without that test its result of 0.0 would
        // pass for a real zero.
        const double d = v.toDouble(&ok);
        if (ok && d == 0.0)
            out.append(rc.command);
    }
    // Holds the menu's spelling of the names, in the order of rightsCommands(). With mnuSTORES = 0
    // and mnureceipts = 1 it contains just "mnuStores".
    return out;
}

bool organiserAlarmDue(const QDate& today, const QDate& noteDate, int alarmB4)
{
    // The range test below is meaningful only for real dates, so a note without a readable date
    // raises no alarm.
    if (!today.isValid() || !noteDate.isValid())
        return false;
    // Both ends belong to the range: a note for 20/06/2026 with alarmB4 = 3 is due from 17/06 to
    // 20/06. With 0 it is due on its own day only, and a negative value puts the start after the
    // end, so it is never due.
    return today >= noteDate.addDays(-alarmB4) && today <= noteDate;
}

bool calibrationDue(const QDate& today, const QDate& nextCalibrate)
{
    // An instrument without a next calibration date is not reported as due.
    if (!today.isValid() || !nextCalibrate.isValid())
        return false;
    // Both ends are excluded, unlike in organiserAlarmDue(). For 31/03/2026 the limits are 01/03
    // and 29/06, so it is due from 02/03 to 28/06: from 29 days before the date until 89 days
    // after it.
    return today > nextCalibrate.addDays(-30) && today < nextCalibrate.addDays(90);
}

QString organiserMessage(const QList<OrganiserNote>& notes)
{
    // The heading is written even when there are no notes, so the caller has to check for an empty
    // list before showing the text.
    QString text = QStringLiteral("--ORGANISED SCHEDULES--\n\n");
    for (const OrganiserNote& n : notes) {
        QString when = n.dateT.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight is taken to mean that no time was set: a note at 00:00 shows the date alone,
        // one at 09:30 shows "20/06/2026 09:30:00".
        if (n.dateT.time().isValid() && n.dateT.time() != QTime(0, 0))
            when += n.dateT.time().toString(QStringLiteral(" HH:mm:ss"));
        // Notes appear in the order they are passed; nothing is sorted here. Each ends with a
        // blank line that separates it from the next.
        text += when + QStringLiteral(" :\n") + n.descr + QStringLiteral("\n\n");
    }
    return text;
}

QString unreadMessagesQuestion(int unread)
{
    // The number is inserted unchecked, so 0 would also produce the question; whether there is
    // anything to ask is the caller's decision.
    return QStringLiteral("You have %1 new messages in your inbox!\nDo you want to view the Message(s)?").arg(unread);
}

const QList<StartStep>& firstActivationSteps()
{
    // The order is part of the rule, not just the set of steps. The maintenance reminder comes
    // first, as its hook describes, the menu gating precedes the two messenger steps, and the
    // calibration list comes after them. A new step has to be placed with its neighbours in mind.
    static const QList<StartStep> steps = {
        StartStep::MaintenanceReminder, StartStep::OrganiserAlarms, StartStep::NumberBooks,
        StartStep::SearchRight,         StartStep::MenuGating,      StartStep::UnreadMessages,
        StartStep::OpenMessenger,       StartStep::CalibrationDue,  StartStep::ItemEditMethod,
    };
    return steps;
}

ZorderTarget itemListForZorder(const QString& screenName)
{
    // Each row gives a screen two names of list controls. Both are filled in everywhere, and where
    // a single list serves for both the same name is repeated, so a screen found here never yields
    // half a target.
    static const QList<QPair<QString, ZorderTarget>> table = {
        {"frmDC", {"lstProduct", "lstItemCode"}},
        {"frmDCIncoming", {"lstItemCode", "lstItemCode"}},
        {"frmDCOutgoing", {"lstProduct", "lstItemCode"}},
        {"frmDCSubConIn", {"lstItemCode", "lstItemCode"}},
        {"frmDCSubConOut", {"lstItemCode", "lstItemCode"}},
        {"frmLabourPO", {"lstItemCode", "lstItemCode"}},
        {"frmMfgPO", {"lstItemCode", "lstItemCode"}},
        {"frmSubConPO", {"lstItemCode", "lstItemCode"}},
        {"frmQuote", {"lstItemCode", "lstItemCode"}},
        {"frmPurchasePO", {"lstItem", "lstItem"}},
        {"frmPurchaseGRN", {"lstItemName", "lstItemCode"}},  // its code list, else its name list
        {"frmSCNGen", {"lstItemCode", "lstItemName"}},
        {"frmStockIssue", {"lstItemCode", "lstItemName"}},
        {"frmStoreInterTrans", {"lstItemCode", "lstItemName"}},
        {"frmProdnWOIssue", {"lstItemCode", "lstItemCode"}},
        {"frmProdnWOReturn", {"lstProduct", "lstItemCode"}},
    };
    // Letter case is ignored here, while screenCommand() compares exactly, so "FRMDC" still finds
    // the row of frmDC. The target is returned by value and does not depend on the table.
    for (const auto& e : table)
        if (e.first.compare(screenName, Qt::CaseInsensitive) == 0)
            return e.second;
    // A screen that is not listed gets an empty target, which the caller has to read as having no
    // item list to move.
    return {};
}

} // namespace velto::mainwin
