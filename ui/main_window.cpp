#include "ui/main_window.h"

#include <algorithm>
#include <cstring>

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/program.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lift_dialog.h"
#include "ui/open_lift.h"
#include "ui/screen_fit.h"
#include "ui/window_layout.h"

namespace varnock::ui {

// The calculator windows' layout tables.
const WindowLayout& lug_layout();
const WindowLayout& weld_layout();
const WindowLayout& spreader_layout();
const WindowLayout& bolt_layout();
const WindowLayout& beam_layout();

namespace {

constexpr int kClientWidth = 9630;
constexpr int kClientHeight = 6570;
constexpr int kGreetingTop = 6000;

// Line1: a red line 4 pixels wide along the top edge.
class TopLine : public QWidget {
public:
    explicit TopLine(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Line1"));
        setGeometry(0, 0, tw(9480), 4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 0, 0)); }
};

// The photograph draws as it is, whether or not the window takes input.
class Photo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, pixmap()); }
};

// A frame of buttons, and the menu of the same caption with their items, in
// the order of program::shelves(), which gives their captions.
struct Shelf {
    const char* frame;
    const char* menu;
    Twips place;
};
constexpr Shelf kShelves[] = {
    {"Frame1", "DE", {120, 120, 2055, 1815}},
    {"Frame2", "DL", {120, 2040, 2055, 1815}},
    {"Frame3", "BOLT", {120, 4080, 2055, 1095}},
};

// A check's slot: its window's layout, its button in a frame and its menu
// item in that frame's menu, which read alike and do the same; the frame
// and caption as program::start_buttons() gives them for the check.
struct Slot {
    std::string_view check; // as all_checks() names it
    const WindowLayout& (*layout)();
    const char* button;
    Twips place; // in the frame
    const char* item;
    char key; // its shortcut with Ctrl
};
constexpr Slot kSlots[] = {
    {"lug", lug_layout, "Command1", {240, 360, 1575, 495}, "DJ", 'D'},
    {"weld", weld_layout, "Command2", {240, 1080, 1575, 495}, "DH", 'H'},
    {"spreader", spreader_layout, "Command3", {120, 360, 1695, 495}, "KY", 'V'},
    {"beam", beam_layout, "Command6", {120, 1080, 1695, 495}, "RD", 'R'},
    {"bolt", bolt_layout, "Command5", {240, 360, 1575, 495}, "LQ", 'L'},
};

const program::StartButton& startButton(const Slot& slot)
{
    for (const program::StartButton& b : program::start_buttons())
        if (b.check == slot.check)
            return b;
    qFatal("no start button for %.*s", int(slot.check.size()), slot.check.data());
}

const Check& slotCheck(const Slot& slot)
{
    const Check* check = find_check(slot.check);
    if (!check)
        qFatal("no check %.*s", int(slot.check.size()), slot.check.data());
    return *check;
}

// The picture was drawn ahead of time from resources/source/main_picture.svg
// and compiled in as raw pixels, so it shows at once: no SVG rendering, no
// PNG decoding, no image plug-ins loaded at start.
QPixmap mainPicture()
{
    const QResource raw(QStringLiteral(":/main_picture.rgb32"));
    quint32 size[2] = {0, 0};
    if (raw.compressionAlgorithm() != QResource::NoCompression || raw.size() < qint64(sizeof size))
        return {};
    std::memcpy(size, raw.data(), sizeof size);
    const int width = static_cast<int>(size[0]);
    const int height = static_cast<int>(size[1]);
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (width <= 0 || width > 4096 || height <= 0 || height > 4096 ||
        raw.size() != qint64(sizeof size) + qint64(rowBytes) * height)
        return {};
    const uchar* pixels = raw.data() + sizeof size;
    // Shown straight from the program's read-only data where it is aligned
    // as QImage needs; otherwise from a copy.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QPixmap::fromImage(QImage(pixels, width, height, rowBytes, QImage::Format_RGB32));
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + y * rowBytes, size_t(rowBytes));
    return QPixmap::fromImage(std::move(image));
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setFont(songFont(9));
    return menu;
}

QAction* addItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(ui_text(program::kTitle));
    setWindowIcon(varnock::ui::windowIcon(QStringLiteral(":/icon_main.svg")));
    keepLookWhileDisabled();

    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Form4Client"));
    client->setFixedSize(tw(kClientWidth), tw(kClientHeight));
    setCentralWidget(makeScroller(client));

    // In this order: it is the controls' stacking and tab order.
    addPhoto(client);
    addButtons(client);
    addLabels(client);
    QMenuBar* bar = addMenus();
    startGreeting();

    // Fixed size: the client area plus the menu bar.
    setFixedSize(client->width(), client->height() + bar->sizeHint().height());
    fitOnFirstShow(this);
}

void MainWindow::keepLookWhileDisabled()
{
    // While the declaration is open this window takes no input, yet it looks
    // as it always does: its disabled colours are those it has when inactive.
    QPalette look = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        look.setColor(QPalette::Disabled, r, look.color(QPalette::Inactive, r));
    }
    setPalette(look);
}

void MainWindow::addPhoto(QWidget* client)
{
    QLabel* picture = new Photo(client);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(twRect(2400, 50, 7095, 5130));
    picture->setPixmap(mainPicture());
    new TopLine(client);
}

void MainWindow::addButtons(QWidget* client)
{
    QWidget* frames[std::size(kShelves)];
    for (std::size_t i = 0; i < std::size(kShelves); ++i)
        frames[i] = makeFrame(client, kShelves[i].frame, ui_text(program::shelves()[i].caption),
                              twRect(kShelves[i].place), 12, false);
    for (const Slot& slot : kSlots) {
        const program::StartButton& b = startButton(slot);
        QPushButton* button =
            makeButton(frames[b.shelf], slot.button, ui_text(b.caption), twRect(slot.place), 10.5);
        const Check& check = slotCheck(slot);
        connect(button, &QPushButton::clicked, this, [this, &check] { openCalculator(check); });
    }
    QPushButton* exit = makeButton(client, "Command4", ui_text(program::kExitButton),
                                   twRect(360, 5400, 1575, 495), 10.5);
    connect(exit, &QPushButton::clicked, this, &MainWindow::confirmExit);
}

void MainWindow::addLabels(QWidget* client)
{
    QLabel* organisation = makeLabel(client, "Label1", ui_text(program::kOrganisation),
                                     twRect(2160, 5500, 7455, 375), 15);
    organisation->setFont(kaiFont(15));
    organisation->setAlignment(Qt::AlignCenter);

    m_greeting = makeLabel(client, "Label2", ui_text(program::kGreeting),
                           twRect(m_greetingLeft, kGreetingTop, 3855, 375), 15);
    // Wide enough for the whole greeting in whichever Song font is found.
    m_greeting->resize(std::max(m_greeting->width(), m_greeting->sizeHint().width()),
                       m_greeting->height());
}

QMenuBar* MainWindow::addMenus()
{
    // The menu: top-level items only open their submenus.
    QMenuBar* bar = menuBar();
    bar->setFont(songFont(9));
    QMenu* file = addMenu(bar, "W", ui_text(program::kFileMenu));
    connect(addItem(file, "LIFT", QStringLiteral("汇总计算书…"), QKeySequence()),
            &QAction::triggered, this, &MainWindow::showLift);
    connect(addItem(file, "EXIT", ui_text(program::kExitItem), QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &MainWindow::confirmExit);
    QMenu* menus[std::size(kShelves)];
    for (std::size_t i = 0; i < std::size(kShelves); ++i)
        menus[i] = addMenu(bar, kShelves[i].menu, ui_text(program::shelves()[i].caption));
    for (const Slot& slot : kSlots) {
        const Check& check = slotCheck(slot);
        const program::StartButton& b = startButton(slot);
        connect(addItem(menus[b.shelf], slot.item, ui_text(b.caption),
                        QKeySequence(Qt::CTRL | Qt::Key(slot.key))),
                &QAction::triggered, this, [this, &check] { openCalculator(check); });
    }
    QMenu* help = addMenu(bar, "bz", ui_text(program::kHelpMenu));
    connect(addItem(help, "rjsm", ui_text(program::kDeclarationTitle), QKeySequence()),
            &QAction::triggered, this, &MainWindow::showDeclaration);
    return bar;
}

void MainWindow::startGreeting()
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, &MainWindow::scrollGreeting);
    timer->start();
}

MainWindow::~MainWindow()
{
    delete m_calculator;
    delete m_declaration;
    // The open lift ends with the program.
    openLift() = {};
}

void MainWindow::openCalculator(const Check& check)
{
    if (m_calculator || !isEnabled())
        return;
    auto* window = new CalculatorWindow(check);
    m_calculator = window;
    connect(window, &CalculatorWindow::closed, this, &QWidget::show);
    window->show();
    hide();
}

void MainWindow::confirmExit()
{
    if (dialogs().question(this, ui_text(program::kExitTitle), ui_text(program::kExitQuestion)))
        close();
}

void MainWindow::showLift()
{
    if (m_liftDialog || m_calculator || !isEnabled())
        return;
    auto* dialog = new LiftDialog(this);
    m_liftDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &LiftDialog::openInWindow, this, [this](const LiftItem& item) {
        openCalculator(*item.check);
        if (m_calculator)
            m_calculator->setInput(item.input);
    });
    dialog->show();
}

void MainWindow::showDeclaration()
{
    if (m_declaration || !isEnabled())
        return;
    QWidget* declaration = createDeclarationWindow();
    m_declaration = declaration;
    connect(declaration, &QObject::destroyed, this, [this] { setEnabled(true); });
    declaration->show();
    setEnabled(false);
}

void MainWindow::scrollGreeting()
{
    m_greetingLeft -= 200;
    if (m_greetingLeft <= -3040)
        m_greetingLeft = 7000;
    m_greeting->move(tw(m_greetingLeft), tw(kGreetingTop));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes to the lift are kept or saved first; Cancel stays.
    if (!m_leaving && !mayLeaveOpenLift(this)) {
        event->ignore();
        return;
    }
    m_leaving = true;
    // The program ends with this window; nothing else may stay open.
    if (m_declaration)
        m_declaration->close();
    event->accept();
}

const WindowLayout& windowLayout(const Check& check)
{
    for (const Slot& slot : kSlots)
        if (slot.check == check.name)
            return slot.layout();
    qFatal("the check %.*s has no window", int(check.name.size()), check.name.data());
}

QWidget* createDeclarationWindow()
{
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("Form7"));
    window->setWindowTitle(ui_text(program::kDeclarationTitle));
    window->setWindowIcon(varnock::ui::windowIcon(QStringLiteral(":/icon_declaration.svg")));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget;
    client->setFixedSize(tw(9120), tw(3360));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeScroller(client));
    window->setFixedSize(client->size());
    // Runs of blanks push the department and the date to the right, each on a
    // line of its own.
    const QString blanks(52, QLatin1Char(' '));
    QLabel* text = makeLabel(client, "Label1", QString(), twRect(120, 120, 8895, 3135), 12);
    QString declaration = ui_text(program::kDeclaration);
    for (const std::string_view line : program::kDeclarationSignature)
        declaration += QLatin1Char('\n') + blanks + ui_text(line);
    setSpacedText(text, declaration);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Centred as the other windows are: its client area, not its frame.
    fitOnFirstShow(window);
    return window;
}

} // namespace varnock::ui
