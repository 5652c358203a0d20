#pragma once
// Shared pieces of the window tests: a presenter that records every modal box
// instead of showing it, and lookups of controls by object name.
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

#include "ui/controls.h"
#include "ui/dialogs.h"

struct RecordedBox {
    QString kind; // "warning" or "question"
    QString title;
    QString text;
};

class RecordingDialogs : public varnock::ui::Dialogs {
public:
    RecordingDialogs() { varnock::ui::setDialogs(this); }
    ~RecordingDialogs() override { varnock::ui::setDialogs(nullptr); }

    void warning(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("warning"), title, text});
    }
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        boxes.append({QStringLiteral("question"), title, text});
        return answerOk;
    }
    bool choosePrinter(QPrinter& printer, QWidget*) override
    {
        ++printerRequests;
        if (configurePrinter)
            configurePrinter(printer);
        return printerAccepted;
    }

    QList<RecordedBox> boxes;
    bool answerOk = true;
    bool printerAccepted = false;
    int printerRequests = 0;
    std::function<void(QPrinter&)> configurePrinter;
};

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

inline void click(const QWidget* window, const char* name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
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
