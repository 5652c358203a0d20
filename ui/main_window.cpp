#include "ui/main_window.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "core/program.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lift_dialog.h"
#include "ui/lift_menu.h"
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
constexpr int kExitTop = 5400;
constexpr int kOrganisationTop = 5500;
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

// The main window's layout of its five places: for a check, its window's
// layout table, its button in the frame of its shelf and its item in that
// shelf's menu, which read alike and do the same, and the item's shortcut
// with Ctrl. In the order the buttons are made, which is their tab order.
struct Place {
    std::string_view check; // as all_checks() names it
    const WindowLayout& (*layout)();
    const char* button;
    Twips place; // in the frame
    const char* item;
    char key; // its shortcut with Ctrl
};
constexpr Place kPlaces[] = {
    {"lug", lug_layout, "Command1", {240, 360, 1575, 495}, "DJ", 'D'},
    {"weld", weld_layout, "Command2", {240, 1080, 1575, 495}, "DH", 'H'},
    {"spreader", spreader_layout, "Command3", {120, 360, 1695, 495}, "KY", 'V'},
    {"beam", beam_layout, "Command6", {120, 1080, 1695, 495}, "RD", 'R'},
    {"bolt", bolt_layout, "Command5", {240, 360, 1575, 495}, "LQ", 'L'},
};

// The checks without a place stand on shelves below the others, in the
// order of the list: a frame for each shelf they name (one without a
// caption for those that name none), its buttons one under another as on
// the shelves above. Each frame pushes the exit button and the labels down.
constexpr int kShelfGap = 225;
constexpr Twips kLowerFrame{120, 0, 2055, 0};
constexpr Twips kLowerButton{240, 360, 1575, 495};
constexpr int kButtonPitch = 720;
// 1095 twips for one button, as Frame3, and a pitch more for each other.
int lowerFrameHeight(std::size_t buttons) { return 375 + kButtonPitch * int(buttons); }

struct LowerShelf {
    std::string_view caption;
    std::vector<const Check*> checks;
};

// The shelf of that caption among those the layout has a frame for.
std::optional<std::size_t> shelfIndex(std::string_view caption)
{
    const std::span<const program::Shelf> shelves = program::shelves();
    for (std::size_t i = 0; i < shelves.size() && i < std::size(kShelves); ++i)
        if (shelves[i].caption == caption)
            return i;
    return std::nullopt;
}

// A check's place in the layout: it has one when it stands on a shelf of
// the layout.
const Place* placeOf(const Check& check)
{
    if (!shelfIndex(check.shelf))
        return nullptr;
    for (const Place& place : kPlaces)
        if (place.check == check.name)
            return &place;
    return nullptr;
}

std::vector<LowerShelf> lowerShelves(std::span<const Check* const> checks)
{
    std::vector<LowerShelf> shelves;
    for (const Check* check : checks) {
        if (placeOf(*check))
            continue;
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [check](const LowerShelf& s) {
            return s.caption == check->shelf;
        });
        if (shelf == shelves.end())
            shelf = shelves.insert(shelves.end(), LowerShelf{check->shelf, {}});
        shelf->checks.push_back(check);
    }
    return shelves;
}

// A check's own shortcut: Ctrl and a letter or digit.
std::optional<Qt::Key> ownKey(const Check& check)
{
    const char c = check.shortcut;
    if (c >= 'a' && c <= 'z')
        return Qt::Key(Qt::Key_A + (c - 'a'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return Qt::Key(c);
    return std::nullopt;
}

QString nameOf(const char* prefix, std::string_view check)
{
    return QString::fromLatin1(prefix) + ui_text(check);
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

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    menu->setFont(songFont(9));
    return menu;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

} // namespace

MainWindow::MainWindow() : MainWindow(all_checks()) {}

MainWindow::MainWindow(std::span<const Check* const> checks)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_checks(checks)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(ui_text(program::kTitle));
    setWindowIcon(varnock::ui::windowIcon(QStringLiteral(":/icon_main.svg")));
    keepLookWhileDisabled();

    for (const LowerShelf& shelf : lowerShelves(m_checks))
        m_below += kShelfGap + lowerFrameHeight(shelf.checks.size());
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Form4Client"));
    client->setFixedSize(tw(kClientWidth), tw(kClientHeight + m_below));
    setCentralWidget(makeScroller(client));

    // In this order: it is the controls' stacking and tab order.
    addPhoto(client);
    addButtons(client);
    addLabels(client);
    QMenuBar* bar = addMenus();
    m_bar = bar;
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &MainWindow::openMenuBar);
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
    QWidget* frames[std::size(kShelves)] = {};
    for (std::size_t i = 0; i < std::size(kShelves) && i < program::shelves().size(); ++i)
        frames[i] = makeFrame(client, kShelves[i].frame, ui_text(program::shelves()[i].caption),
                              twRect(kShelves[i].place), 12, false);
    const auto open = [this](QPushButton* button, const Check* check) {
        connect(button, &QPushButton::clicked, this, [this, check] { openCalculator(*check); });
    };
    for (const Place& place : kPlaces)
        for (const Check* check : m_checks)
            if (placeOf(*check) == &place)
                open(makeButton(frames[*shelfIndex(check->shelf)], place.button,
                                ui_text(check->start_text()), twRect(place.place), 10.5),
                     check);

    Twips frame = kLowerFrame;
    frame.y = kExitTop;
    int number = int(std::size(kShelves));
    for (const LowerShelf& shelf : lowerShelves(m_checks)) {
        frame.height = lowerFrameHeight(shelf.checks.size());
        QWidget* made = makeFrame(client, QStringLiteral("Frame%1").arg(++number),
                                  ui_text(shelf.caption), twRect(frame), 12, false);
        Twips place = kLowerButton;
        for (const Check* check : shelf.checks) {
            open(makeButton(made, nameOf("Command_", check->name), ui_text(check->start_text()),
                            twRect(place), 10.5),
                 check);
            place.y += kButtonPitch;
        }
        frame.y += frame.height + kShelfGap;
    }

    QPushButton* exit = makeButton(client, "Command4", ui_text(program::kExitButton),
                                   twRect(360, kExitTop + m_below, 1575, 495), 10.5);
    connect(exit, &QPushButton::clicked, this, &MainWindow::confirmExit);
}

void MainWindow::addLabels(QWidget* client)
{
    QLabel* organisation = makeLabel(client, "Label1", ui_text(program::kOrganisation),
                                     twRect(2160, kOrganisationTop + m_below, 7455, 375), 15);
    organisation->setFont(kaiFont(15));
    organisation->setAlignment(Qt::AlignCenter);

    m_greeting = makeLabel(client, "Label2", ui_text(program::kGreeting),
                           twRect(m_greetingLeft, kGreetingTop + m_below, 3855, 375), 15);
    // Wide enough for the whole greeting in whichever Song font is found.
    m_greeting->resize(std::max(m_greeting->width(), m_greeting->sizeHint().width()),
                       m_greeting->height());
}

QMenuBar* MainWindow::addMenus()
{
    // The menu: top-level items only open their submenus.
    QMenuBar* bar = menuBar();
    bar->setFont(songFont(9));
    QMenu* file = addMenu(bar, QStringLiteral("W"), ui_text(program::kFileMenu));
    connect(addItem(file, QStringLiteral("LIFT"),
                    ui_text(program::kLiftTitle) + QStringLiteral("…"),
                    QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, &MainWindow::showLift);
    connect(addItem(file, QStringLiteral("EXIT"), ui_text(program::kExitItem),
                    QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &MainWindow::confirmExit);
    std::vector<Qt::Key> taken = {Qt::Key_T, Qt::Key_E};

    // A shelf's menu by its caption, the layout's shelves first.
    std::vector<std::pair<std::string_view, QMenu*>> menus;
    for (std::size_t i = 0; i < std::size(kShelves) && i < program::shelves().size(); ++i)
        menus.emplace_back(program::shelves()[i].caption,
                           addMenu(bar, QString::fromLatin1(kShelves[i].menu),
                                   ui_text(program::shelves()[i].caption)));
    const auto menuOf = [&menus](std::string_view caption) -> QMenu* {
        for (const auto& [c, menu] : menus)
            if (c == caption)
                return menu;
        return nullptr;
    };
    const std::vector<LowerShelf> lower = lowerShelves(m_checks);
    int number = int(std::size(kShelves));
    for (const LowerShelf& shelf : lower) {
        ++number;
        if (!shelf.caption.empty() && !menuOf(shelf.caption))
            menus.emplace_back(
                shelf.caption,
                addMenu(bar, QStringLiteral("Frame%1Menu").arg(number), ui_text(shelf.caption)));
    }

    const auto opens = [this](QAction* item, const Check* check) {
        connect(item, &QAction::triggered, this, [this, check] { openCalculator(*check); });
    };
    for (const Place& place : kPlaces)
        for (const Check* check : m_checks)
            if (placeOf(*check) == &place) {
                const auto key = Qt::Key(place.key);
                taken.push_back(key);
                opens(addItem(menuOf(check->shelf), QString::fromLatin1(place.item),
                              ui_text(check->start_text()), QKeySequence(Qt::CTRL | key)),
                      check);
            }
    // A check without a place has its own shortcut, if it gives one that is
    // free, on its shelf's item or, standing on no shelf, on its 校核 item.
    std::vector<std::pair<const Check*, QKeySequence>> keys;
    for (const LowerShelf& shelf : lower)
        for (const Check* check : shelf.checks) {
            QKeySequence keySequence;
            if (const std::optional<Qt::Key> key = ownKey(*check);
                key && std::find(taken.begin(), taken.end(), *key) == taken.end()) {
                taken.push_back(*key);
                keySequence = QKeySequence(Qt::CTRL | *key);
            }
            if (QMenu* menu = menuOf(shelf.caption)) {
                opens(addItem(menu, nameOf("Item_", check->name), ui_text(check->start_text()),
                              keySequence),
                      check);
                keySequence = QKeySequence();
            }
            keys.emplace_back(check, keySequence);
        }

    QMenu* checksMenu = addMenu(bar, QStringLiteral("JH"), ui_text(program::kChecksMenu));
    for (const Check* check : m_checks) {
        QKeySequence keySequence;
        for (const auto& [c, k] : keys)
            if (c == check)
                keySequence = k;
        opens(addItem(checksMenu, nameOf("JH_", check->name), ui_text(check->title), keySequence),
              check);
    }

    QMenu* help = addMenu(bar, QStringLiteral("bz"), ui_text(program::kHelpMenu));
    connect(
        addItem(help, QStringLiteral("rjsm"), ui_text(program::kDeclarationTitle), QKeySequence()),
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
        if (!m_calculator)
            return;
        m_calculator->setInput(item.input);
        m_calculator->liftMenu().setItemName(QString::fromStdString(item.name));
        // Leaving the calculator, by 返 回 or its close box, returns to the lift.
        connect(m_calculator, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(this, &MainWindow::showLift, Qt::QueuedConnection);
        });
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
    m_greeting->move(tw(m_greetingLeft), tw(kGreetingTop + m_below));
}

void MainWindow::openMenuBar()
{
    const QList<QAction*> menus = m_bar->actions();
    if (!menus.isEmpty() && isEnabled())
        m_bar->setActiveAction(menus.constFirst());
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    m_altAlone = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    const bool alone = m_altAlone && event->key() == Qt::Key_Alt;
    m_altAlone = false;
    if (alone) {
        openMenuBar();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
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
    for (const Place& place : kPlaces)
        if (place.check == check.name)
            return place.layout();
    return defaultLayout(check);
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
