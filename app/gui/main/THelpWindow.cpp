/*
 * A top-level help browser: a toolbar with Back, Forward and Contents above a QTextBrowser. Links
 * are followed here rather than by the browser: local files open in place, and any other address
 * goes to the desktop. The window title follows each page's title. ShowPage is the way in; it
 * shows and raises the window only for a page that exists as a regular file.
 */
#include "main/THelpWindow.h"

#include <system_error>

#include <QAction>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "host/DesktopSeams.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 760;

QUrl PageUrl(const std::filesystem::path& page)
{
    return QUrl::fromLocalFile(QString::fromStdString(page.string()));
}

} // namespace

THelpWindow::THelpWindow(std::filesystem::path contents, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_contentsPage(std::move(contents))
{
    setObjectName("HelpWindow");
    setWindowTitle(kHelpWindowCaption);
    setAccessibleName(kHelpWindowCaption);
    auto* bar = new QToolBar(this);
    bar->setObjectName("HelpToolBar");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "Back");
    m_back->setObjectName("HelpBack");
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "Forward");
    m_forward->setObjectName("HelpForward");
    m_contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "Contents");
    m_contents->setObjectName("HelpHome");
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("HelpBrowser");
    m_browser->setAccessibleName("Help page");
    // Pages and their figures are files, followed here; mail and web addresses are the
    // desktop's.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A relative link is resolved against the current page: "figure.html" clicked on
        // .../user/index.html opens .../user/figure.html.
        const QUrl target = m_browser->source().resolved(url);
        if (target.isLocalFile()) {
            m_browser->setSource(target);
        } else {
            ShellOpenUrl(target.toString().toStdString());
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    // Both buttons start disabled, and the browser's history signals below enable them as pages
    // are visited.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    // ShowPage's result is dropped here, so if the contents file is missing the click does
    // nothing.
    connect(m_contents, &QAction::triggered, this, [this] { ShowPage(m_contentsPage); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        // The page's title, then the window's; the contents page, titled as the window is,
        // reads once.
        const QString title = m_browser->documentTitle();
        // A page titled "Piles" gives "Piles - " followed by the caption. An untitled page, or one
        // titled as the window is, shows just the caption.
        setWindowTitle(title.isEmpty() || title == kHelpWindowCaption
                           ? QString(kHelpWindowCaption)
                           : title + " - " + kHelpWindowCaption);
    });
    resize(kWidth, kHeight);
}

THelpWindow::~THelpWindow() = default;

bool THelpWindow::ShowPage(const std::filesystem::path& page)
{
    // With the error_code overload, a missing or unreadable path returns false instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
        return false;
    }
    m_browser->setSource(PageUrl(page));
    show();
    raise();
    activateWindow();
    return true;
}
