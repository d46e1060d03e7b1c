#pragma once
// The program folder and the state shared by every screen of one workstation:
// the login state, the copies of company settings, and the hand-over values a
// screen sets just before it opens a shared popup.
#include <QString>

namespace velto {

class ProgramFolder {
public:
    // Root from --folder, else VELTO_HOME, else a folder of the user's data directory.
    static QString resolve(const QString& commandLineFolder);
    static void setRoot(const QString& root);
    static QString root();
    static QString dataBase();   // DataBase/
    static QString backup();     // DB_BKUP/
    static QString xl();         // Xl/
    static QString help();       // Help/
    static QString corres();     // Corres/
    static QString pic();        // pic/
    static QString startDbPath();                        // DataBase/DBStart.mdb
    static QString yearDbPath(const QString& yearDbName); // DataBase/<name>
    // Creates the folder and its sub-folders.
    static bool ensure(QString* error);
};

// Financial-year names: 2026 <-> "2026-27" <-> "DB2026_27.mdb".
namespace years {
QString yearText(int minYear);                 // "2026-27"
QString yearDbName(int minYear);               // "DB2026_27.mdb"
// Parses "2026-27"; returns 0 when the text is not a year of that form.
int parseYearText(const QString& text);
} // namespace years

struct Session {
    // Login state, set by the login window.
    int CurrentUserId = 0;
    QString CurrentUserName;
    QString YearDbName;
    int WorkstationId = 0;
    QString WorkstationIp;
    QString WorkstationName;
    int LoginLogId = 0;
    QString LoginTimeText;
    int CurrentMinYear = 0;

    // Set by the main window.
    // True once its start-up has run: from then on a screen that finds the year
    // database busy stays closed, and the program goes on with its other screens.
    bool MainWindowUp = false;
    bool CorresEnabled = false;
    QString msgtxt = QStringLiteral("VELTO");
    // The number books of challans (1 to 3) and invoices (1 or 2), read at the first
    // activation; BookUnread when that read failed.
    int bookType = 1;
    int bookTypeINV = 1;
    bool Is_Srch_Scr_Allowed = false;

    // Copies of company settings.
    int ItemEditMethod = 0;
    bool SalesOneDcPerInvoice = false;
    bool LabourOneDcPerInvoice = false;
    bool SubConOneGrnPerInvoice = false;

    // Hand-over values a screen sets just before it opens a shared popup.
    QString CallerDocTable;
    int CallerDocId = 0;
    QString CallerArea;
    QString ExcisePrintSource;
    QString PoNoChangeTopic;
    QString PoViewTopic;
    int PoViewId = 0;
    QString DcViewTopic;
    QString BomFillCaller;
    QString EouPoSource;
    QString EouDocSource;
    int EouPartyKind = 0;
};

Session& session();

// A number book whose read failed when the main window started (the year database
// held by another workstation past the busy wait): no number is given or checked in
// it until the program is started again, for a book taken by default could number a
// challan or invoice in the wrong series.
inline constexpr int BookUnread = -1;
// Why a number is refused in such a book: `what` ("No challan number was given")
// followed by the reason and the remedy.
QString bookUnreadText(const QString& what);

// The title of the program's message boxes.
inline QString messageBoxTitle() { return session().msgtxt; }
// Back to a fresh state (tests).
void resetSession();

} // namespace velto
