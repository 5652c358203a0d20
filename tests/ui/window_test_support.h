#pragma once
// Shared pieces of the window tests: a presenter that records every modal box
// instead of showing it, guards that fail a test on a box it did not expect,
// and lookups of controls by object name.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "core/check.h"
#include "ui/calculator_window.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

struct RecordedBox {
    QString kind; // "warning" or "question"
    QString title;
    QString text;
};

// A test says that it expects boxes by installing a RecordingDialogs for its
// duration: every box is recorded, not shown, for the test to check.
class RecordingDialogs : public varnock::ui::Dialogs {
public:
    RecordingDialogs() : m_previous(&varnock::ui::dialogs()) { varnock::ui::setDialogs(this); }
    ~RecordingDialogs() override { varnock::ui::setDialogs(m_previous); }

    void warning(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("warning"), title, text});
    }
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("question"), title, text});
        return answerOk;
    }
    // Kept apart from the boxes that ask or warn.
    void information(QWidget*, const QString&, const QString& text) override { informed << text; }
    bool choosePrinter(QPrinter& printer, QWidget*, varnock::ui::PrintWhat& what,
                       bool reportReady) override
    {
        ++printerRequests;
        reportOffered = reportReady;
        if (configurePrinter)
            configurePrinter(printer);
        what = printWhat;
        return printerAccepted;
    }
    bool askReportHeader(QWidget*, varnock::ReportHeader& header) override
    {
        ++headerRequests;
        headerOffered = header;
        if (!headerAccepted)
            return false;
        header = headerLines;
        return true;
    }
    QString savePdfFileName(QWidget*, const QString& suggested) override
    {
        suggestedFileName = suggested;
        return savePath;
    }
    QString saveWordFileName(QWidget*, const QString& suggested) override
    {
        suggestedFileName = suggested;
        return savePath;
    }
    void copyText(const QString& text, const QString& html) override
    {
        copied = text;
        copiedHtml = html;
    }
    QString saveInputFileName(QWidget*, const QString& suggested) override
    {
        suggestedFileName = suggested;
        return inputSavePath;
    }
    QString openInputFileName(QWidget*) override { return inputOpenPath; }
    int chooseInputRow(QWidget*, const QStringList& rows) override
    {
        rowsOffered = rows;
        return chosenRow;
    }
    QString askText(QWidget*, const QString& title, const QString& label,
                    const QString& text) override
    {
        boxes.append({QStringLiteral("text"), title, label + text});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    SaveChoice askSaveChanges(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("save"), title, text});
        return saveChoice;
    }
    QString saveLiftFileName(QWidget*, const QString& suggested) override
    {
        suggestedFileName = suggested;
        return liftSavePath;
    }
    QString openLiftFileName(QWidget*) override { return liftOpenPath; }
    StaleChoice askStale(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("stale"), title, text});
        return staleChoice;
    }

    QList<RecordedBox> boxes;
    QStringList informed;
    bool answerOk = true;
    bool printerAccepted = false;
    int printerRequests = 0;
    std::function<void(QPrinter&)> configurePrinter;
    varnock::ui::PrintWhat printWhat = varnock::ui::PrintWhat::WindowImage;
    bool reportOffered = false;
    // The report's header dialog, save dialog and clipboard.
    int headerRequests = 0;
    bool headerAccepted = true;
    varnock::ReportHeader headerLines;
    varnock::ReportHeader headerOffered;
    QString suggestedFileName;
    QString savePath; // empty: the save dialog is cancelled
    QString copied;
    QString copiedHtml;
    // The input file's dialogs: empty paths cancel them.
    QString inputSavePath;
    QString inputOpenPath;
    QStringList rowsOffered;
    int chosenRow = -1;
    // The text prompts' answers in turn, an empty one (or none left) cancels;
    // the question on unsaved changes; the lift file's dialogs.
    QStringList answers;
    SaveChoice saveChoice = SaveChoice::Cancel;
    QString liftSavePath;
    QString liftOpenPath;
    // The question before an out-of-date calculation is used.
    StaleChoice staleChoice = StaleChoice::Cancel;

private:
    varnock::ui::Dialogs* m_previous;
};

// Outside a RecordingDialogs, a box fails the running test at once and is
// answered with Cancel instead of waiting for a person that never comes.
class UnexpectedBoxes : public varnock::ui::Dialogs {
public:
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("warning box '%1': %2").arg(title, text));
    }
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("question box '%1': %2").arg(title, text));
        return false;
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("information box '%1': %2").arg(title, text));
    }
    bool choosePrinter(QPrinter&, QWidget*, varnock::ui::PrintWhat&, bool) override
    {
        fail(QStringLiteral("printer dialog"));
        return false;
    }
    bool askReportHeader(QWidget*, varnock::ReportHeader&) override
    {
        fail(QStringLiteral("report header dialog"));
        return false;
    }
    QString savePdfFileName(QWidget*, const QString&) override
    {
        fail(QStringLiteral("save dialog"));
        return {};
    }
    QString saveWordFileName(QWidget*, const QString&) override
    {
        fail(QStringLiteral("save dialog"));
        return {};
    }
    void copyText(const QString&, const QString&) override { fail(QStringLiteral("clipboard")); }
    QString saveInputFileName(QWidget*, const QString&) override
    {
        fail(QStringLiteral("save dialog"));
        return {};
    }
    QString openInputFileName(QWidget*) override
    {
        fail(QStringLiteral("open dialog"));
        return {};
    }
    int chooseInputRow(QWidget*, const QStringList&) override
    {
        fail(QStringLiteral("row choice"));
        return -1;
    }
    QString askText(QWidget*, const QString& title, const QString&, const QString&) override
    {
        fail(QStringLiteral("text prompt '%1'").arg(title));
        return {};
    }
    SaveChoice askSaveChanges(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("save question '%1': %2").arg(title, text));
        return SaveChoice::Cancel;
    }
    QString saveLiftFileName(QWidget*, const QString&) override
    {
        fail(QStringLiteral("save dialog"));
        return {};
    }
    QString openLiftFileName(QWidget*) override
    {
        fail(QStringLiteral("open dialog"));
        return {};
    }
    StaleChoice askStale(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("stale question '%1': %2").arg(title, text));
        return StaleChoice::Cancel;
    }

    static void fail(const QString& what)
    {
        QTest::qFail(("unexpected " + what).toUtf8().constData(), __FILE__, __LINE__);
    }
};

inline UnexpectedBoxes unexpectedBoxes;

// While one of these lives, a real modal window may be shown (a screenshot of
// a real box); otherwise the watchdog below fails the test and closes it.
inline int realModalsAllowed = 0;
struct AllowRealModal {
    AllowRealModal() { ++realModalsAllowed; }
    ~AllowRealModal() { --realModalsAllowed; }
};

// A modal window shown by other means than the presenter would block the test
// until the timeout: every 100 ms, an active modal window fails the running
// test and is closed.
inline void closeUnexpectedModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || realModalsAllowed)
        return;
    UnexpectedBoxes::fail(
        QStringLiteral("modal %1 '%2'")
            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Installed when the test program's application object is created.
inline void installBoxGuards()
{
    varnock::ui::setDialogs(&unexpectedBoxes);
    auto* watchdog = new QTimer(qApp);
    QObject::connect(watchdog, &QTimer::timeout, &closeUnexpectedModal);
    watchdog->start(100);
}
Q_COREAPP_STARTUP_FUNCTION(installBoxGuards)

// The check of that name in the list of checks; its window is
// CalculatorWindow(check), as the main window opens it.
inline const varnock::Check& checkNamed(const char* name)
{
    const varnock::Check* check = varnock::find_check(name);
    if (!check)
        qFatal("no check named %s", name);
    return *check;
}

template <typename T> T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

inline void setText(const QWidget* window, const char* name, const QString& text)
{
    if (auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(name)))
        combo->setEditText(text);
    else
        child<QLineEdit>(window, name)->setText(text);
}

inline QString text(const QWidget* window, const char* name)
{
    if (auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    return child<QLineEdit>(window, name)->text();
}

inline QColor colourOf(const QWidget* window, const char* name)
{
    return varnock::ui::textColour(child<QWidget>(window, name));
}

// Where a person clicks a button: an option button on its caption, as its
// place may reach far beyond it, and a click there selects nothing; any
// other button in its middle.
inline QPoint clickPoint(const QAbstractButton* button)
{
    const auto* option = qobject_cast<const QRadioButton*>(button);
    if (!option)
        return button->rect().center();
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QRect caption =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    const int width =
        std::min(option->fontMetrics().horizontalAdvance(option->text()), caption.width());
    return QPoint(caption.left() + width / 2, caption.center().y());
}

inline void click(const QWidget* window, const char* name)
{
    QAbstractButton* button = child<QAbstractButton>(window, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, clickPoint(button));
}

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);

// Tests that only save pictures for a person to look at skip when there is no
// directory to save them to.
#define SKIP_WITHOUT_SCREENSHOT_DIR()                                                              \
    do {                                                                                           \
        if (qEnvironmentVariableIsEmpty("VARNOCK_SCREENSHOT_DIR"))                                 \
            QSKIP("VARNOCK_SCREENSHOT_DIR is not set");                                            \
    } while (false)

// Saves a picture of the window when VARNOCK_SCREENSHOT_DIR is set, so that a
// person can look at it (run under Xvfb with QT_QPA_PLATFORM=xcb).
inline void saveScreenshot(QWidget* window, const QString& name)
{
    const QByteArray dir = qgetenv("VARNOCK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    window->show();
    QTest::qWait(300);
    window->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + ".png");
}
