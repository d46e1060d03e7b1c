/*
 * Loads local help pages into a text browser inside a dialog that is built on the first request,
 * reused while it stays open, and built anew after a close has destroyed it.
 */
#include "core/ui/helpwindow.h"

#include "core/platform/messages.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velto {

namespace {
// A QPointer turns null by itself when the dialog is destroyed, so after a close current() gives
// nullptr and showPage builds a new window instead of using a dead one.
QPointer<HelpWindow> g_window;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(appTitle() + QStringLiteral(" - Help"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    // Help pages are files of the program; links never leave for a browser.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    lay->addWidget(m_browser);
    resize(800, 600);
}

HelpWindow* HelpWindow::current() { return g_window.data(); }

QString HelpWindow::pagePath() const { return m_browser->source().toLocalFile(); }

void HelpWindow::showPage(const QString& path)
{
    if (!g_window) {
        g_window = new HelpWindow();
        g_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Set before the source, so that images and links with relative names are found beside the
    // page while it loads.
    g_window->m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
    g_window->m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    g_window->showMaximized();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace velto
