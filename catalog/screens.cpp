/*
 * Ties menu commands to the screens they open and lets screens of one subsystem open those of
 * another. Registration stores only callables: a factory per command name in the ScreenRegistry,
 * and lambdas in the handover openers, the links of frmMisc and frmItem, and the main window's
 * hooks. Nothing is built or shown until one of these is called later. registerAllScreens is the
 * single way in, and it passes the shared registry through one function per subsystem. Those
 * functions write to different names and slots, so none overwrites what another has set.
 */
#include "screens.h"

#include "core/admin/dbmaintenance.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/frmprintinfo.h"
#include "core/admin/screens/frmuserentry.h"
#include "core/admin/screens/frmuserrights.h"
#include "core/admin/screens/frmviewimpsys.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/screenregistry.h"
#include "masters/parties/screens/frmbanks.h"
#include "masters/parties/screens/frmcostcenter.h"
#include "masters/parties/screens/frmcurrency.h"
#include "masters/parties/screens/frmcurrtoday.h"
#include "masters/parties/screens/frmexpense.h"
#include "masters/parties/screens/frmincome.h"
#include "masters/parties/screens/frmparty.h"
#include "masters/parties/screens/frmstaff.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/handover.h"
#include "masters/items/screens/frmautofillbomlist.h"
#include "masters/items/screens/frmcategory.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmmachine.h"
#include "masters/items/screens/frmprocessid.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "masters/items/screens/frmstores.h"
#include "labour/screens/frmdcincoming.h"
#include "masters/items/screens/frmupload.h"
#include "masters/items/screens/uploadsupport.h"
#include "labour/screens/frmlabourpo.h"
#include "labour/screens/frmdcoutgoing.h"
#include "labour/screens/frminvoicel.h"
#include "accounts/screens/frmpayments.h"
#include "accounts/screens/frmreceipts.h"
#include "accounts/screens/frmadvadjust.h"
#include "accounts/screens/frmbanktrans.h"
#include "accounts/screens/frmdbcrnote.h"
#include "production/screens/frmmiscprodnmaster.h"
#include "production/screens/frmprodn.h"
#include "production/screens/frmprodnwoissue.h"
#include "production/screens/frmprodnstorecrnote.h"
#include "production/screens/frmprodnworeturn.h"
#include "planning/screens/frmassmreqanaly.h"
#include "planning/screens/frmestimation.h"
#include "planning/screens/frmmatreqanaly.h"
#include "planning/screens/frmplanprodcapacity.h"
#include "planning/screens/frmplany.h"
#include "planning/screens/frmprodschedule.h"
#include "quality/screens/frminspection.h"
#include "quality/screens/frminspectioninde.h"
#include "quality/screens/frminspectionin.h"
#include "quality/screens/frminspectionsc.h"
#include "hr/screens/frmattendance.h"
#include "hr/screens/frmcolheadingpr.h"
#include "hr/screens/frmleave.h"
#include "hr/screens/frmptdetails.h"
#include "hr/screens/frmsalary.h"
#include "hr/screens/frmshiftalloc.h"
#include "hr/screens/frmstaffloan.h"
#include "purchase/screens/frmenquiry.h"
#include "purchase/screens/frminvoicepurch.h"
#include "sales/screens/frmdc.h"
#include "sales/screens/frmexports.h"
#include "sales/screens/frminvoice.h"
#include "purchase/screens/frmponochng.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "subcontract/screens/frmdcsubconstorecrnote.h"
#include "subcontract/screens/frmdcsubconout.h"
#include "subcontract/screens/frminvoicesc.h"
#include "subcontract/screens/frmsubconpo.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "purchase/screens/frmpurchasepo.h"
#include "purchase/screens/frmpurchstorecrnote.h"
#include "stock/screens/frmscngen.h"
#include "stock/screens/frmstock.h"
#include "stock/screens/frmstockissue.h"
#include "stock/screens/frmstoreintertrans.h"
#include "stock/screens/frmtoolcrib.h"
#include "sales/screens/frmmfgpo.h"
#include "sales/screens/frmquote.h"
#include "sales/screens/frmrejection.h"
#include "views/screens/frmcomphelp.h"
#include "views/screens/frmviewdcdetails.h"
#include "views/screens/frmviewpodetails.h"
#include "views/screens/frmviewsearch.h"
#include "maintenance/screens/frmmaintain.h"
#include "maintenance/screens/frmmaintainpro.h"
#include "maintenance/screens/maintenancereminder.h"
#include "maintenance/screens/frmbrkdnmaint.h"
#include "maintenance/screens/frmcalibratedue.h"
#include "maintenance/screens/frmcalibrate.h"
#include "excise/screens/frmeouagnstinv.h"
#include "excise/screens/frmeouagnstpo.h"
#include "excise/screens/frmeoumaster.h"
#include "excise/screens/frmexcise.h"
#include "excise/screens/frmform39.h"
#include "utilities/screens/frmfilecorres.h"
#include "utilities/screens/frmcal.h"
#include "utilities/screens/frmconv.h"
#include "utilities/screens/frmmessenger.h"
#include "utilities/screens/frmorganise.h"

namespace velto {

namespace {

// Builds the screen and runs its load steps; a screen whose load refuses (no rights,
// no connection) is dropped and nothing opens.
template <class Screen>
ScreenFactory make()
{
    // The return type is spelled out because the body returns both a Screen pointer and nullptr,
    // from which a lambda's type cannot be deduced. Nothing is captured: the screen type is fixed
    // by the template argument, so each make<...>() yields an independent factory that can be
    // called again for another instance.
    return [](QWidget* parent) -> QWidget* {
        auto* s = new Screen(parent);
        // Lets one template serve screens with and without load(). For a type that has none, the
        // branch is discarded at compile time, so the missing call is no error and the screen is
        // returned as constructed. Where load() exists, its result must be usable as a bool, with
        // true meaning that the screen may open.
        if constexpr (requires { s->load(); }) {
            if (!s->load()) {
                // The caller receives only nullptr and has no pointer left to release, so the
                // refused screen must be deleted here.
                delete s;
                return nullptr;
            }
        }
        return s;
    };
}

void registerCoreScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuUserStatus"), make<frmViewImpSys>());
    r.add(QStringLiteral("mnuMisc"), make<frmMisc>());
    r.add(QStringLiteral("mnuUser"), make<frmUserEntry>());
    r.add(QStringLiteral("mnuUserRight"), make<frmUserRights>());
    // The print settings have no menu command; they are reached from frmMisc through this slot.
    // Four more slots of the same links object are filled by the production, HR, export-unit and
    // utilities functions below, so a new link needs a slot of its own rather than one already
    // taken.
    frmMisc::links().printInfo = [](QWidget* caller) { frmPrintInfo::showModal(caller); };
}

void registerPartiesScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuCustomer"), make<frmCustomer>());
    r.add(QStringLiteral("mnuSupplier"), make<frmSupplier>());
    r.add(QStringLiteral("mnuVendor"), make<frmVendor>());
    r.add(QStringLiteral("mnuExpense"), make<frmExpense>());
    r.add(QStringLiteral("mnuIncome"), make<frmIncome>());
    r.add(QStringLiteral("mnuBank"), make<frmBanks>());
    r.add(QStringLiteral("mnuCurrency"), make<frmCurrency>());
    r.add(QStringLiteral("mnuCostCntr"), make<frmCostCenter>());
    r.add(QStringLiteral("mnuStaff"), make<frmStaff>());
    r.add(QStringLiteral("mnuCurrToday"), make<frmCurrToday>());
}

void registerItemScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuItem"), make<frmItem>());
    r.add(QStringLiteral("mnuCategory"), make<frmCategory>());
    r.add(QStringLiteral("mnuStores"), make<frmStores>());
    r.add(QStringLiteral("mnuMachine"), make<frmMachine>());
    r.add(QStringLiteral("mnuProcId"), make<frmProcessID>());
    r.add(QStringLiteral("mnuBOM"), make<frmStkRedDefine>());
    // The item master's links: the component data of the shown item and the upload,
    // which works under the item master's rights and screen lock.
    frmItem::links().moreDetails = [](int itemId, QWidget* caller) {
        // The dialog lives on the stack and is destroyed when the lambda returns, so the runner
        // must have finished with it by then. The itemId is taken at the time of the click, which
        // gives a fresh dialog for the item shown at that moment.
        frmCompMaster dlg(itemId, caller);
        // Makes the dialog a window of its own although it has a parent. It has to come before the
        // dialog is shown, because changing window flags hides a widget that is already visible.
        dlg.setWindowFlag(Qt::Window, true);
        if (dlg.load())
            frmItem::modalRunner()(dlg);
    };
    frmItem::links().upload = [](QWidget* caller) {
        // The link passes a plain QWidget, but the upload needs the ScreenBase behind it. The cast
        // gives null for a null caller or one of another class, and then the upload does not open.
        auto* owner = qobject_cast<ScreenBase*>(caller);
        if (!owner)
            return;
        // The same widget goes in twice in two roles: as the ScreenBase the upload works for, and
        // as the parent of the dialog.
        frmUpload dlg(*owner, caller);
        dlg.setWindowFlag(Qt::Window, true);
        if (dlg.load())
            upload::modalRunner()(dlg);
    };
    // F9 of the screens that issue material: the bill-of-materials fill.
    handover::bomFillOpener() = [](handover::BomFillTarget& target, QWidget* caller) {
        // The target is held by reference, and exec() blocks until the dialog is closed. The
        // calling screen therefore has to keep its target alive for the whole of this call, not
        // just for the opening.
        frmAutoFillBOMList dlg(target, caller);
        if (dlg.load())
            dlg.exec();
    };
    // F5 on the screens that pick items brings the item master to the front as its
    // menu command does.
    handover::itemMasterOpener() = [](handover::ItemListOwner&, QWidget* caller) {
        // Searches upwards from the caller itself until a parent is the main window. The walk also
        // crosses from a dialog to the window that owns it, since parentWidget() returns the owner
        // of a top-level widget too. When no mdiKVT is found, the loop runs out and the key does
        // nothing.
        for (QWidget* w = caller; w; w = w->parentWidget())
            if (auto* main = qobject_cast<mdiKVT*>(w)) {
                // This is the same string under which frmItem is added at the top of this
                // function; the two have to be changed together.
                main->runCommand(QStringLiteral("mnuItem"));
                return;
            }
    };
    // A right click on a screen's item list: the main window's Bring to Front / Send to Back.
    handover::zorderMenuOpener() = [](QWidget* screen, const QPoint& globalPos) {
        // The same upward search as for the item master, but the starting widget is kept in screen
        // while w moves. The menu must act on the screen that was clicked in, not on the main
        // window where the search ends. The position is already in global coordinates and is
        // passed on unchanged.
        for (QWidget* w = screen; w; w = w->parentWidget())
            if (auto* main = qobject_cast<mdiKVT*>(w)) {
                main->popupZorder(screen, globalPos);
                return;
            }
    };
}

void registerStockScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuStock"), make<frmStock>());
    r.add(QStringLiteral("mnuStkIssueBill"), make<frmStockIssue>());
    r.add(QStringLiteral("mnuToolCrib"), make<frmToolCrib>());
    r.add(QStringLiteral("mnuSCNGen"), make<frmSCNGen>());
    r.add(QStringLiteral("mnuStoreInterTrans"), make<frmStoreInterTrans>());
}

void registerSalesScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuMfgPOIn"), make<frmMfgPO>());
    r.add(QStringLiteral("mnuMfgDc"), make<frmDC>());
    r.add(QStringLiteral("mnuMfgInvoice"), make<frmInvoice>());
    // frmLabourPO comes from the labour headers, yet its command is added here;
    // registerLabourScreens does not add it, so look here when changing it.
    r.add(QStringLiteral("mnuLabPOIn"), make<frmLabourPO>());
    r.add(QStringLiteral("mnuQuote"), make<frmQuote>());
    // The "Rejections" labels of the challan and the labour DC outwards.
    handover::challanRejectionOpener() = [](handover::ChallanSource& dc, QWidget* caller) {
        frmRejection::showModal(QStringLiteral("MFG"), dc.challanId(), caller);
    };
    // Here the caller names the area and the document itself. The unnamed int belongs to the
    // opener's signature and is ignored, so passing another value there changes nothing.
    handover::rejectionOpener() = [](const QString& area, int docId, int, QWidget* caller) {
        frmRejection::showModal(area, docId, caller);
    };
    // The export papers of a saved tax invoice.
    handover::exportPapersOpener() = [](handover::ExportInvoiceSource& invoice, QWidget* caller) {
        frmExports::showModal(invoice, caller);
    };
}

void registerPurchaseScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuEnquiry"), make<frmEnquiry>());
    r.add(QStringLiteral("mnuPurchPOout"), make<frmPurchasePO>());
    r.add(QStringLiteral("mnuPurchBills"), make<frmPurchaseGRN>());
    r.add(QStringLiteral("mnuPurchStoreCrNote"), make<frmPurchStoreCrNote>());
    r.add(QStringLiteral("mnuInvPurchIn"), make<frmInvoicePurch>());
    // F12 of the order screens: the change of an order's number.
    handover::orderNumberChangeOpener() = [](handover::OrderNumberChangeCaller& caller, QWidget* w) {
        frmPONoChng::showModal(caller, w);
    };
}

void registerLabourScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuLabDCin"), make<frmDCIncoming>());
    r.add(QStringLiteral("mnuLabDcOut"), make<frmDCOutgoing>());
    r.add(QStringLiteral("mnuLabInv"), make<frmInvoiceL>());
}

void registerSubContractScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuSubConPOOut"), make<frmSubConPO>());
    r.add(QStringLiteral("mnuDcSubConOut"), make<frmDCSubConOut>());
    r.add(QStringLiteral("mnuDcSubConIn"), make<frmDCSubConIn>());
    r.add(QStringLiteral("mnuDcSubConStoreCrNote"), make<frmDcSubConStoreCrNote>());
    r.add(QStringLiteral("mnuInvSubConIn"), make<frmInvoiceSC>());
}

void registerAccountsScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuPayments"), make<frmPayments>());
    r.add(QStringLiteral("mnuReceipts"), make<frmReceipts>());
    r.add(QStringLiteral("mnuBankTrans"), make<frmBankTrans>());
    r.add(QStringLiteral("mnuAdvAdjust"), make<frmAdvAdjust>());
    // The debit and credit notes of the invoice screens, on the invoice row they hand over.
    handover::debitNoteOpener() = [](const QString& area, handover::ExportInvoiceSource& invoice, QWidget* caller) {
        // The invoice can hand over several rows, but the note is made on the first alone: rows 7
        // and 9 open it on 7. The empty check is required, because first() must not be called on
        // an empty list; without rows nothing opens.
        const QList<int> rows = invoice.invoiceRowIds();
        if (!rows.isEmpty())
            frmDbCrNote::showModal(area, rows.first(), caller);
    };
    // This opener and the two after it need no list, as their sources give a single id. They
    // differ in the area code and in the getter: LAB and SC read invoiceDcId(), PURCH reads
    // invoicePurchId(). A code paired with the wrong getter would still compile, since the ids are
    // plain numbers to showModal.
    handover::labourDebitNoteOpener() = [](handover::LabourInvoiceSource& invoice, QWidget* caller) {
        frmDbCrNote::showModal(QStringLiteral("LAB"), invoice.invoiceDcId(), caller);
    };
    handover::purchaseCreditNoteOpener() = [](handover::PurchaseInvoiceSource& invoice, QWidget* caller) {
        frmDbCrNote::showModal(QStringLiteral("PURCH"), invoice.invoicePurchId(), caller);
    };
    handover::subConCreditNoteOpener() = [](handover::SubConInvoiceSource& invoice, QWidget* caller) {
        frmDbCrNote::showModal(QStringLiteral("SC"), invoice.invoiceDcId(), caller);
    };
}

void registerProductionScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuProductionLog"), make<frmProdn>());
    // Fills the production slot of the company settings, so this master dialog is opened from
    // frmMisc and has no command name in the registry.
    frmMisc::links().production = [](QWidget* caller) { frmMiscProdnMaster::showModal(caller); };
    r.add(QStringLiteral("mnuIWOIss"), make<frmProdnWOIssue>());
    r.add(QStringLiteral("mnuIWOret"), make<frmProdnWOReturn>());
    r.add(QStringLiteral("mnuProdnStoreCrNote"), make<frmProdnStoreCrNote>());
}

// The excise papers open only as popups of the invoice and challan screens.
void registerExcisePopups()
{
    handover::exciseInvoicePrintOpener() = [](handover::ExportInvoiceSource& invoice, int source, QWidget* caller) {
        // The source arrives as a plain int, and the enum value is converted to int for the test
        // rather than the other way round. A number that matches no known source is thus never
        // turned into an ExciseSource; it simply opens nothing.
        if (source == int(excise::ExciseSource::SalesInvoice))
            frmExcise::showModal(excise::ExciseSource::SalesInvoice, exciseCaller(invoice), caller);
    };
    // No source number is needed here, because the interface type already tells that the invoice
    // is a labour one. exciseCaller() is applied to both kinds of invoice to produce the argument
    // showModal takes.
    handover::labourExciseInvoiceOpener() = [](handover::LabourInvoiceSource& invoice, QWidget* caller) {
        frmExcise::showModal(excise::ExciseSource::LabourInvoice, exciseCaller(invoice), caller);
    };
    handover::form39Opener() = [](handover::ChallanSource& challan, handover::ChallanKind kind, QWidget* caller) {
        frmForm39::showModal(challan, kind, caller);
    };
}

void registerPlanningScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuAssmReqAnaly"), make<frmAssmReqAnaly>());
    r.add(QStringLiteral("mnuMatlReqAnaly"), make<frmMatReqAnaly>());
    r.add(QStringLiteral("mnuEsti"), make<frmEstimation>());
    r.add(QStringLiteral("mnuProdSchd"), make<frmProdSchedule>());
    r.add(QStringLiteral("mnuPlanProdCapa"), make<frmPlanProdCapacity>());
    r.add(QStringLiteral("mnuPlanChart"), make<frmPlanY>());
}

void registerQualityScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuInsCommon"), make<frmInspectionIn>());
    r.add(QStringLiteral("mnuInsMfgLabRand"), make<frmInspection>());
    r.add(QStringLiteral("mnuInsMfgLabIndivi"), make<frmInspectionInde>());
    r.add(QStringLiteral("mnuInsSubCon"), make<frmInspectionSC>());
}

void registerHrScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuAttendance"), make<frmAttendance>());
    r.add(QStringLiteral("mnuShiftAlloc"), make<frmShiftAlloc>());
    r.add(QStringLiteral("mnuStaffLoan"), make<frmStaffLoan>());
    r.add(QStringLiteral("mnuSalary"), make<frmSalary>());
    r.add(QStringLiteral("mnuSalHead"), make<frmColHeadingPR>());
    // The company settings' "&PT Details".
    frmMisc::links().ptDetails = [](QWidget* caller) {
        // This dialog is asked connected() instead of load(). Without a connection it is
        // constructed and destroyed again without being shown; otherwise exec() keeps the stack
        // object alive until the user closes it.
        frmPTDetails dlg(caller);
        if (dlg.connected())
            dlg.exec();
    };
    // The employee screen's "Staff Leave Allocation" link.
    handover::leaveAllotmentOpener() = [](int staffId, QWidget* caller) {
        // Follows the same pattern as the PT details, with the employee's id fixed at
        // construction; another employee needs a new call and gets a new dialog.
        frmLeave dlg(staffId, caller);
        if (dlg.connected())
            dlg.exec();
    };
}

// Takes no registry, unlike most of its neighbours, because these reports have no menu command
// here and are reached only through openers. Each opener passes on the table or topic and the id
// it is given, so the calling screen decides what is shown.
void registerViewsScreens()
{
    // "Click me for Search Report" of the document screens: the search report on the
    // topic of the main window's active screen.
    handover::searchReportOpener() = [](handover::SearchReportContext&, QWidget* caller) { frmViewSearch::open(caller); };
    // "Click me  for  DC No. Details" / "Click me  for  Details": the open balances the caller draws on.
    handover::dcBalanceHelpOpener() = [](const QString& table, int partyId, QWidget* caller) {
        frmCompHelp::showModal(table, partyId, caller);
    };
    // F11: the history of the caller's order; F12 on the job-work DCs: the challan's history.
    handover::orderHistoryOpener() = [](const QString& topic, int orderId, QWidget* caller) {
        frmViewPODetails::showModal(topic, orderId, caller);
    };
    handover::dcHistoryOpener() = [](const QString& topic, int dcId, QWidget* caller) {
        frmViewDCDetails::showModal(topic, dcId, caller);
    };
}

void registerMaintenanceScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuMaintainSch"), make<frmMaintain>());
    r.add(QStringLiteral("mnuMaintainPro"), make<frmMaintainPro>());
    r.add(QStringLiteral("mnuBreak"), make<frmBrkDnMaint>());
    r.add(QStringLiteral("mnuCalibrate"), make<frmCalibrate>());
    // These two hooks sit in the same shared object that fillMainWindowHooks() completes. That
    // function assigns single members and never replaces the whole object, so the values set here
    // survive although it runs later.
    mainWindowHooks().maintenanceReminder = [] { ShowMaintenanceReminder(); };
    mainWindowHooks().calibrationDueList = [](QWidget* mainWindow) { frmCalibrateDUE::showModal(mainWindow); };
}

// The export-unit details and papers, opened from the party masters, the company
// settings, the invoices and the orders.
void registerEouScreens()
{
    handover::eouDetailsOpener() = [](handover::EouPartyContext& party, QWidget* caller) {
        frmEOUMaster::showModal(party, caller);
    };
    frmMisc::links().eouDetails = [](QWidget* caller) {
        // The link gives only a QWidget, while the dialog needs the party context that the same
        // object may also implement. dynamic_cast finds that other base at run time and yields
        // null when the caller does not have it, in which case nothing opens.
        if (auto* firm = dynamic_cast<handover::EouPartyContext*>(caller))
            frmEOUMaster::showModal(*firm, caller);
    };
    handover::eouOrderPapersOpener() = [](handover::EouOrderSource& order, int source, QWidget* caller) {
        frmEOUAgnstPO::showModal(order, source, caller);
    };
    // Purchase invoices and, in the next opener, sales invoices lead to the same dialog class; the
    // type of the interface passed tells showModal which kind it has. Both openers ignore their
    // int argument.
    handover::invoiceEouOpener() = [](handover::PurchaseInvoiceSource& invoice, int, QWidget* caller) {
        frmEOUAgnstInv::showModal(invoice, caller);
    };
    handover::eouInvoiceDocsOpener() = [](handover::ExportInvoiceSource& invoice, int, QWidget* caller) {
        frmEOUAgnstInv::showModal(invoice, caller);
    };
}

void registerUtilitiesScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuMessenger"), make<frmMessenger>());
    r.add(QStringLiteral("mnuCalculator"), make<frmCal>());
    r.add(QStringLiteral("mnuConversion"), make<frmConv>());
    r.add(QStringLiteral("mnuOrganiser"), make<frmOrganise>());
    // The correspondence window over the main window's active screen, from the menu,
    // from a screen's correspondence label and from the company settings.
    r.add(QStringLiteral("mnuFileCorres"), [](QWidget* parent) -> QWidget* {
        // make<>() does not fit here, because the constructor takes the active screen as well as
        // the parent. activeScreen() is called when the command runs, not at registration, and
        // before the new window is constructed, so it refers to the screen the user was working
        // on.
        auto* w = new frmFileCorres(frmFileCorres::activeScreen(), parent);
        // Keeps the rule of make(): a refused load deletes the window and returns nullptr.
        if (!w->load()) {
            delete w;
            return nullptr;
        }
        return w;
    });
    // The context object is ignored; only the caller's widget is passed on, as in the company
    // settings' link below.
    handover::correspondenceOpener() = [](handover::CorrespondenceContext&, QWidget* caller) {
        frmFileCorres::showModal(caller);
    };
    frmMisc::links().correspondence = [](QWidget* caller) { frmFileCorres::showModal(caller); };
}

void fillMainWindowHooks()
{
    // Must stay a reference: with a copy, the assignments below would be lost at the end of the
    // function and the main window would find these hooks unset.
    MainWindowHooks& h = mainWindowHooks();
    // The main window records LastCompactDB and shows the reminder itself.
    h.autoCompact = [] { return DbMaintenance::autoCompactDatabases(); };
    // The hook's signature supplies a widget, but the compaction takes none, so the argument is
    // dropped.
    h.manualCompact = [](QWidget*) { DbMaintenance::compactNow(); };
    h.backupYearDatabase = [] { DbMaintenance::backupYear(); };
}

} // namespace

// Has to run before the first menu command or opener is used, since the slots get their callables
// only here. A new subsystem's function must be added to this list; defining it alone registers
// nothing.
void registerAllScreens()
{
    // Bound by reference so that all functions below fill the one shared registry.
    ScreenRegistry& r = ScreenRegistry::instance();
    // Each subsystem adds its menu commands' screens here, e.g.
    //   r.add("mnuCustomer", make<frmCustomer>());
    // and the parts that run inside the main window's life fill mainWindowHooks()
    // (the maintenance reminder and the calibration-due list).
    registerCoreScreens(r);
    registerPartiesScreens(r);
    registerItemScreens(r);
    registerStockScreens(r);
    registerSalesScreens(r);
    registerPurchaseScreens(r);
    registerLabourScreens(r);
    registerSubContractScreens(r);
    registerAccountsScreens(r);
    registerHrScreens(r);
    registerProductionScreens(r);
    registerPlanningScreens(r);
    registerExcisePopups();
    registerQualityScreens(r);
    registerViewsScreens();
    registerMaintenanceScreens(r);
    registerEouScreens();
    registerUtilitiesScreens(r);
    fillMainWindowHooks();
}

} // namespace velto
