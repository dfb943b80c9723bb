#pragma once
// Dialog services: every message box, input box, beep and file choice of the
// front end goes through the current DialogServices instance, so that tests
// can swap in ScriptedDialogs and never wait on a real modal window.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QMessageBox;
class QPrinter;

namespace korvelt {

// Message-box styles: one button set plus one icon plus one default button.
namespace msg {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

// Answer codes of a message box.
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;

// The answer codes of the buttons of a style, left to right.
std::vector<int> ButtonsOf(int style);
// The answer given by pressing Enter: the style's default button.
int DefaultAnswerOf(int style);
}  // namespace msg

// Title of a box whose caller gives none.
QString ProgramTitle();

class DialogServices {
public:
    virtual ~DialogServices() = default;

    // Shows a message box; returns the answer code of the button pressed.
    // An empty title shows ProgramTitle().
    virtual int messageBox(const QString& text, int style = msg::OkOnly,
                           const QString& title = QString()) = 0;
    // Asks for one line of text; Cancel gives the empty text.
    virtual QString inputBox(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString()) = 0;
    virtual void beep() = 0;
    // File choices; Cancel gives the empty text. filter is a Qt name filter
    // such as "Project files (*.inp)".
    virtual QString chooseOpenFile(const QString& title, const QString& folder,
                                   const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& startPath,
                                   const QString& filter) = 0;
    // The print dialog: sets up `printer` (a printer queue, or a PDF file)
    // and returns true, or false on Cancel. See printing.h. A services
    // object without a print dialog answers Cancel.
    virtual bool choosePrinter(QPrinter& printer, const QString& title);
};

// Real windows.
// Widens a message box whose text is shorter than its title, so that the
// title bar shows the whole title beside its buttons.
void FitTitle(QMessageBox& box);
// A text taller than half the screen is shown in a pane that scrolls, so
// that the box and its buttons stay on the screen.
void ScrollLongText(QMessageBox& box, const QString& text);

class QtDialogs final : public DialogServices {
public:
    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    QString chooseOpenFile(const QString& title, const QString& folder,
                           const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startPath,
                           const QString& filter) override;
    bool choosePrinter(QPrinter& printer, const QString& title) override;
};

// One box as a ScriptedDialogs instance saw it.
struct ShownBox {
    enum class Kind { Message, Input, Beep, OpenFile, SaveFile, Print };
    Kind kind = Kind::Message;
    QString text;     // message, prompt, or file or print dialog title
    int style = 0;    // message boxes only
    QString title;    // as shown (ProgramTitle() when the caller gave none)
    QString defaultText;  // input box default, file dialog folder or start path
    int answer = 0;       // message boxes: the code returned
    QString answerText;   // input and file boxes: the text returned; print: the PDF file
};

// Test double: answers from queues and records every box. With an empty
// queue a message box answers its default button, an input box its default
// text, and a file or print dialog Cancel.
class ScriptedDialogs final : public DialogServices {
public:
    void queueAnswer(int code) { answers_.push_back(code); }
    void queueText(const QString& text) { texts_.push_back(text); }
    void queueFile(const QString& path) { files_.push_back(path); }
    // The next print dialog is confirmed and prints to this PDF file; an
    // empty path answers Cancel.
    void queuePrintToPdf(const QString& pdfPath) { prints_.push_back(pdfPath); }

    // Shows each message box as a real modal window (ShowTestModalBox),
    // answered from its own event loop.
    void setModal(bool on) { modal_ = on; }

    const std::vector<ShownBox>& shown() const { return shown_; }
    // Message boxes only, in order.
    std::vector<ShownBox> messages() const;
    int beepCount() const;
    void clear();

    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    QString chooseOpenFile(const QString& title, const QString& folder,
                           const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startPath,
                           const QString& filter) override;
    bool choosePrinter(QPrinter& printer, const QString& title) override;

private:
    QString chooseFile(ShownBox::Kind kind, const QString& title, const QString& start);

    std::deque<int> answers_;
    std::deque<QString> texts_;
    std::deque<QString> files_;
    std::deque<QString> prints_;
    std::vector<ShownBox> shown_;
    bool modal_ = false;
};

// For test doubles of the services: a modal window standing for a message
// box, shown over the window it blocks and closed from its own event loop,
// so that input a question interrupts meets what a user's meets (the
// windows behind it drop their input until it closes). The function given
// to WhileNextTestBoxShown runs once inside the next such box (a user
// letting go of the mouse button that brought the box up).
void ShowTestModalBox(const QString& title);
void WhileNextTestBoxShown(std::function<void()> f);

// The process-wide current instance (a QtDialogs until replaced).
DialogServices& Dialogs();
// Replaces the current instance; nullptr restores the Qt one. Returns the
// previous instance. The caller keeps ownership.
DialogServices* SetDialogs(DialogServices* services);

// Swaps in a services object for one scope.
class DialogScope {
public:
    explicit DialogScope(DialogServices& services) : previous_(SetDialogs(&services)) {}
    ~DialogScope() { SetDialogs(previous_); }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    DialogServices* previous_;
};

}  // namespace korvelt
