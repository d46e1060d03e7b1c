/*
 * Holds the fixed table of screens and privileges and gives it out in three forms: as typed
 * entries, as rows of variants for seeding a database table, and as a lookup from form name to
 * screen id. The array is the single source: catalog() copies it once into a list, and both
 * seedRows() and viewRightsSlNo() read that list, so an edited row reaches all three. Nothing here
 * reads or writes a database or checks a user's rights. The table does not change while the
 * program runs, and no call has to be made before another.
 */
#include "core/admin/viewrights_catalog.h"

#include <QHash>

namespace velto {

namespace {

// clang-format off
const ViewRightsEntry entries[] = {
    // Masters
    {  1, "frmUserEntry",        "Master - Admin",          "Users",                                  "mnuUser"},
    {  2, "frmUserRights",       "Master - Admin",          "User Rights",                            "mnuUserRight"},
    {  3, "frmViewImpSys",       "Master - Admin",          "User Status",                            "mnuUserStatus"},
    {  4, "frmStaff",            "Master - Human Resource", "Employee Details",                       "mnuStaff"},
    {  5, "frmShiftAlloc",       "Master - Human Resource", "Shift Allocation",                       "mnuShiftAlloc"},
    {  6, "frmColHeadingPR",     "Master - Human Resource", "Salary Headings",                        "mnuSalHead"},
    {  7, "frmMachine",          "Master - General",        "Machine",                                "mnuMachine"},
    {  8, "frmCustomer",         "Master - General",        "Customer (Sales/Labour)",                "mnuCustomer"},
    {  9, "frmSupplier",         "Master - General",        "Supplier (SubContract)",                 "mnuSupplier"},
    { 10, "frmVendor",           "Master - General",        "Vendor (Purchase)",                      "mnuVendor"},
    { 11, "frmCategory",         "Master - Inventory",      "Category",                               "mnuCategory"},
    { 12, "frmItem",             "Master - Inventory",      "Item",                                   "mnuItem"},
    { 13, "frmStkRedDefine",     "Master - Inventory",      "Bill Of Materials",                      "mnuBOM"},
    { 14, "frmStores",           "Master - Inventory",      "Stores (Warehouses)",                    "mnuSTORES"},
    { 15, "frmProcessID",        "Master - Process",        "Process",                                "mnuProcId"},
    { 16, "frmExpense",          "Master - Accounts",       "Expense",                                "mnuExpense"},
    { 17, "frmIncome",           "Master - Accounts",       "Income",                                 "mnuIncome"},
    { 18, "frmBanks",            "Master - Accounts",       "Bank Details",                           "mnuBank"},
    { 19, "frmCurrency",         "Master - Accounts",       "Currency",                               "mnuCurrency"},
    { 20, "frmCurrToday",        "Master - Accounts",       "Currency Today",                         "mnuCurrToday"},
    { 21, "frmCostCenter",       "Master - Accounts",       "CostCenter",                             "mnuCostCntr"},
    { 22, "frmMisc",             "Master - My Company",     "My Company Details",                     "mnuMisc"},
    // Production
    { 23, "frmProdn",            "Production",              "Production Log",                         "mnuProductionLog"},
    { 24, "frmProdnWOIssue",     "Production",              "Internal Work Order cum Material Issue", "mnuIWOiss"},
    { 25, "frmProdnWOReturn",    "Production",              "Produced Material - Return",             "mnuIWOret"},
    { 26, "frmProdnStoreCrNote", "Production",              "Store Credit Note",                      "mnuProdnStoreCrNote"},
    // Planning
    { 27, "frmAssmReqAnaly",     "Planning",                "Assembly - Requirement Analysis",        "mnuAssmReqAnaly"},
    { 28, "frmMatReqAnaly",      "Planning",                "Material - Requirement Analysis",        "mnuMatlReqAnaly"},
    { 29, "frmPlanY",            "Planning",                "Production Plan Chart",                  "mnuPlanChart"},
    { 30, "frmPlanProdCapacity", "Planning",                "Production Capacity",                    "mnuPlanProdCapa"},
    { 31, "frmEstimation",       "Planning",                "Estimation",                             "mnuEsti"},
    { 32, "frmProdSchedule",     "Planning",                "Production Schedule",                    "mnuProdSchd"},
    // Inventory
    { 33, "frmStock",            "Inventory",               "Stock Position",                         "mnuStock"},
    { 34, "frmStockIssue",       "Inventory",               "Material Issue Note",                    "mnuStkIssueBill"},
    { 35, "frmToolCrib",         "Inventory",               "Tool Crib",                              "mnuToolCrib"},
    { 36, "frmSCNGen",           "Inventory",               "Store Credit Note (General)",            "mnuSCNGen"},
    { 37, "frmStoreInterTrans",  "Inventory",               "Inter-Store Transfer",                   "mnuStoreInterTrans"},
    // Purchase
    { 38, "frmPurchasePO",       "Purchase",                "Purchase Order - Outgoing",              "mnuPurchPOout"},
    { 39, "frmPurchaseGRN",      "Purchase",                "Goods Received Note",                    "mnuPurchBills"},
    { 40, "frmPurchStoreCrNote", "Purchase",                "Store Credit Note",                      "mnuPurchStoreCrNote"},
    { 41, "frmInvoicePurch",     "Purchase",                "Invoice Inwards",                        "mnuInvPurchIn"},
    { 42, "frmEnquiry",          "Purchase",                "Enquiry",                                "mnuEnquiry"},
    // Sales
    { 43, "frmQuote",            "Sales",                   "Quotation",                              "mnuQuote"},
    { 44, "frmMfgPO",            "Sales - Manufacturing",   "Purchase Order - Inwards",               "mnuMfgPOIn"},
    { 45, "frmDC",               "Sales - Manufacturing",   "DC",                                     "mnuMfgDc"},
    { 46, "frmInvoice",          "Sales - Manufacturing",   "Invoice",                                "mnuMfgInvoice"},
    { 47, "frmLabourPO",         "Sales - Labour",          "Work Order - Inwards",                   "mnuLabPOIn"},
    { 48, "frmDCIncoming",       "Sales - Labour",          "DC Inwards",                             "mnuLabDCin"},
    { 49, "frmDCOutgoing",       "Sales - Labour",          "DC Outwards",                            "mnuLabDcOut"},
    { 50, "frmInvoiceL",         "Sales - Labour",          "Invoice",                                "mnuLabInv"},
    // Sub-contract
    { 51, "frmSubConPO",         "SubContract",             "Work Order - Outwards",                  "mnuSubConPOOut"},
    { 52, "frmDCSubConOut",      "SubContract",             "DC Outwards",                            "mnuDcSubConOut"},
    { 53, "frmDCSubConIn",       "SubContract",             "Goods Received Note",                    "mnuDcSubConIn"},
    { 54, "frmDcSubConStoreCrNote", "SubContract",          "Store Credit Note",                      "mnuDcSubConStoreCrNote"},
    { 55, "frmInvoiceSC",        "SubContract",             "Invoice Inwards",                        "mnuInvSubConIn"},
    // Accounts
    { 56, "frmPayments",         "Accounts Transactions",   "Payments",                               "mnuPayments"},
    { 57, "frmReceipts",         "Accounts Transactions",   "Receipts",                               "mnureceipts"},
    { 58, "frmBankTrans",        "Accounts Transactions",   "Bank Transactions",                      "mnuBankTrans"},
    { 59, "frmAdvAdjust",        "Accounts Transactions",   "Advance Adjustments",                    "mnuadvAdjust"},
    // Human resource
    { 60, "frmAttendance",       "Human Resource",          "Attendance",                             "mnuAttendance"},
    { 61, "frmSalary",           "Human Resource",          "Salary",                                 "mnuSalary"},
    { 62, "frmStaffLoan",        "Human Resource",          "Staff Loan",                             "mnuStaffLoan"},
    // Maintenance
    { 63, "frmMaintain",         "Maintenance",             "Maintenance Schedule",                   "mnuMaintainSch"},
    { 64, "frmMaintainPro",      "Maintenance",             "Maintenance Process",                    "mnuMaintainPro"},
    { 65, "frmBrkDnMaint",       "Maintenance",             "BreakDown Maintenance",                  "mnuBreak"},
    { 66, "frmCalibrate",        "Maintenance",             "Calibration History and Maintenance",    "mnuCalibrate"},
    // Inspection
    { 67, "frmInspection",       "Inspection",              "Manufacturing & Labour - Random Samples", "mnuInsMfgLabRand"},
    { 68, "frmInspectionInde",   "Inspection",              "Manufacturing & Labour - Individual Samples", "mnuInsMfgLabIndivi"},
    { 69, "frmInspectionSC",     "Inspection",              "SubContract",                            "mnuInsSubCon"},
    { 70, "frmInspectionIn",     "Inspection",              "Inspection COMMON",                      "mnuInsCommon"},
    // Utilities
    { 71, "",                    "Utilities",               "Compact Database",                       "mnuCompDB"},
    { 72, "frmFileCorres",       "Utilities",               "Correspondences",                        "mnuFileCorres"},
    { 73, "frmViewSearch",       "Utilities",               "Search Report",                          "mnuViewSrch"},
    // Privileges
    { 74, "",                    "Debit / Credit Notes",    "Open from the invoice screens",          "CrDbNote"},
    { 75, "frmDbCrNote(Mfg)",    "Debit / Credit Notes",    "Debit Note - Manufacturing",             "CrDbNoteMfg"},
    { 76, "frmDbCrNote(Lab)",    "Debit / Credit Notes",    "Debit Note - Labour",                    "CrDbNoteLab"},
    { 77, "frmDbCrNote(Purch)",  "Debit / Credit Notes",    "Credit Note - Purchase",                 "CrDbNotePurch"},
    { 78, "frmDbCrNote(SubCon)", "Debit / Credit Notes",    "Credit Note - SubContract",              "CrDbNotesubcon"},
    { 79, "",                    "Rejection / Rework",      "Open from the document screens",         "RejRework"},
    { 80, "frmRejection(Mfg)",   "Rejection / Rework",      "Manufacturing",                          "RejReworkMfg"},
    { 81, "frmRejection(Lab)",   "Rejection / Rework",      "Labour",                                 "RejReworkLab"},
    { 82, "frmRejection(Purch)", "Rejection / Rework",      "Purchase",                               "RejReworkPurch"},
    { 83, "frmRejection(SubCon)", "Rejection / Rework",     "SubContract",                            "RejReworksubcon"},
    { 84, "frmItemAssign",       "Item Privileges",         "Item Assignment and Party Rates",        "ItemAssign"},
    { 85, "frmCompMaster",       "Item Privileges",         "Component Technical Data",               "ItemMoreDet"},
    // Screens opened from other screens, governed by the column of their caller
    { 86, "frmMeasure",          "Master - Inventory",      "Units of Measure (from Item)",           "mnuItem"},
    { 87, "frmViewUserScreens",  "Master - Admin",          "Screens of a User (from User Status)",   "mnuUserStatus"},
    { 88, "frmMiscProdnMaster",  "Master - My Company",     "Production Settings",                    "mnuMisc"},
    { 89, "frmMiscMore",         "Master - My Company",     "More Settings",                          "mnuMisc"},
    { 90, "frmPrintInfo",        "Master - My Company",     "Print Layout Settings",                  "mnuMisc"},
    { 91, "frmEOUMaster",        "Master - My Company",     "EOU Details",                            "mnuMisc"},
    { 92, "frmLeave",            "Master - Human Resource", "Leave Allotment",                        "mnuStaff"},
    { 93, "frmProdnMore",        "Production",              "Daily Efficiency of Leaders & Heads",    "mnuProductionLog"},
    { 94, "frmStockDetails",     "Inventory",               "Stock Details",                          "mnuStock"},
    { 95, "frmEOUAgnstPO",       "Purchase",                "EOU Papers against Orders",              "mnuPurchPOout"},
    { 96, "frmEOUAgnstInv",      "Purchase",                "EOU Papers against Invoices",            "mnuInvPurchIn"},
    { 97, "frmPONoChng",         "Sales - Manufacturing",   "Change of PO Number",                    "mnuMfgPOIn"},
    { 98, "frmExports",          "Sales - Manufacturing",   "Export Papers",                          "mnuMfgInvoice"},
    { 99, "frmExcise",           "Excise",                  "Excise Invoice Print",                   "mnuMfgInvoice"},
    {100, "frmForm39",           "Excise",                  "Form VAT 515",                           "mnuDcSubConOut"},
    {101, "frmAnnexure",         "SubContract",             "Annexure II",                            "mnuDcSubConOut"},
    {102, "frmLeaveStatus",      "Human Resource",          "Leave Status",                           "mnuAttendance"},
    {103, "frmCalibrateDUE",     "Maintenance",             "Calibration Due",                        "mnuCalibrate"},
    {104, "frmViewDCDetails",    "Views",                   "DC History",                             "mnuViewSrch"},
    {105, "frmViewPODetails",    "Views",                   "PO History",                             "mnuViewSrch"},
};
// clang-format on

} // namespace

namespace viewrights {

// Returns the same list on each call, by reference, so callers may keep the reference until the
// program ends but cannot alter the rows. The order is that of the array, since nothing sorts it
// here: a row added out of turn would break the SlNo order the header promises. With the present
// numbering, which runs from 1 to 105 without a gap, SlNo 33 stands at index 32; code that needs a
// certain screen should still go by SlNo and not by position.
const QList<ViewRightsEntry>& catalog()
{
    // Built on the first call and kept; C++ makes the initialisation of a local static happen once
    // even when several threads arrive together. The length comes from the array itself, so an
    // appended row needs no change here. GridRows in the header is a separate constant, 105 like
    // the present number of rows, and does not follow the table by itself. The copied entries
    // still point at the string literals of the array, which live as long as the program, so no
    // text is owned or freed.
    static const QList<ViewRightsEntry> list(std::begin(entries), std::end(entries));
    return list;
}

// Turns each entry into five values in the order SlNo, frmname, Topic, SubTopic, ctrlKey. The
// values carry no column names, so whoever inserts them must name the columns in this same order,
// and a field added to ViewRightsEntry reaches the seed only when it is added here too. Row 33,
// for example, becomes 33, "frmStock", "Inventory", "Stock Position", "mnuStock". The list is
// built anew on each call and belongs to the caller, who may change it without touching the
// catalogue.
QList<QVariantList> seedRows()
{
    QList<QVariantList> rows;
    // Every entry gives a row, also one without a form name, because such a row still edits a
    // rights column. Rows that share a ctrlKey are not merged either: 12 and 86 both carry
    // "mnuItem" and stay two rows, so ctrlKey cannot serve as a unique key of the seeded table,
    // while SlNo can. The inner QVariantList is appended as one element, which keeps the rows
    // apart instead of running their values together.
    for (const ViewRightsEntry& e : catalog())
        rows << QVariantList{e.SlNo, QString::fromUtf8(e.frmname), QString::fromUtf8(e.Topic),
                             QString::fromUtf8(e.SubTopic), QString::fromUtf8(e.ctrlKey)};
    return rows;
}

} // namespace viewrights

// Finds the id through a hash keyed by the lower-case form name, so "frmstock" and "FRMSTOCK" both
// give 33. The whole name has to match, including a suffix in brackets: "frmDbCrNote(Mfg)" gives
// 75, but "frmDbCrNote" alone is not a key and gives 0. Since the ids in the table start at 1, 0
// cannot be mistaken for a screen; a caller must test for it before using the result as an id.
// Renaming a form in the table makes its old name unknown here.
int viewRightsSlNo(const QString& frmname)
{
    // Filled once by the lambda, at the first lookup, and only read after that, so later calls
    // cost one hash lookup instead of a walk through the table. Filling it calls catalog(), which
    // builds its own list first if nobody has asked for it yet; the two statics therefore come up
    // in the right order whichever function is called first. catalog() must not in turn call this
    // function, or the initialisation would wait on itself.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        // Entries without a form name are left out: they would all fall on the same empty key, and
        // each insert would replace the one before. For the same reason form names must stay
        // unique when letter case is ignored, because QHash::insert overwrites the value of an
        // existing key and the later row would win silently. A screen that needs different ids for
        // different uses gets a suffix in its name, as frmRejection does in rows 80 to 83.
        for (const ViewRightsEntry& e : viewrights::catalog())
            if (*e.frmname)
                h.insert(QString::fromUtf8(e.frmname).toLower(), e.SlNo);
        return h;
    }();
    // A null, empty or all-blank name ends here with the same 0 as an unknown one. The trimming
    // serves this test only; the lookup below uses the name as it was passed, so " frmStock" with
    // a leading space is not found.
    if (frmname.trimmed().isEmpty())
        return 0;
    // The key must be lowered in the same way as when the hash was filled; changing only one of
    // the two places would make names with capitals unfindable. value() adds nothing to the hash
    // for an unknown name.
    return byName.value(frmname.toLower(), 0);
}

} // namespace velto
