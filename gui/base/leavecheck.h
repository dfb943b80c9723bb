#pragma once
// Boxes whose leaving is judged: a check that may refuse what the box holds,
// or ask about it ("PF inadequate.", a Yes/No), when the user leaves it.
//
// The click, key or menu item that leaves such a box is held while the
// check runs, before it acts: a question shown then would otherwise take
// the click (a real message box blocks the window, so the click's release
// never reaches the button). Answered OK or Yes, the held input is carried
// out once after the question has closed, as if made then; answered Cancel
// or No, or refused, it is dropped and the box keeps the focus. A value
// once judged is not judged again until it changes, so Enter and then OK
// ask once.
//
//   JudgeLeaving(&box, [this] { return checkBox(); });   // in the window
//   ...
//   if (JudgeBoxNow(&box) == LeaveVerdict::Stay) return;        // Enter, or OK
#include <QLineEdit>
#include <functional>
#include <vector>

class QEvent;
class QObject;

namespace korvelt {

enum class LeaveVerdict {
    Go,        // nothing asked: the box is left at once
    Answered,  // a question was answered OK or Yes: the box is left after it
    Stay,      // refused, or answered Cancel or No: the box keeps the focus
};

using LeaveJudge = std::function<LeaveVerdict()>;

// Judges `box` whenever the user leaves it after typing: a click on another
// control of its window, a menu item of that window, Tab or Shift+Tab, Enter
// in it, a shortcut of the window. Other ways the focus goes (the program
// moves it) judge it as the focus leaves.
void JudgeLeaving(QLineEdit* box, LeaveJudge judge);

// Judges the box now (its window's OK, Enter handled by the window): the
// judge runs only when the text changed since it was last judged, or was
// refused as it stands (a click elsewhere leaves a refused value unasked;
// the OK that would store it refuses it again).
LeaveVerdict JudgeBoxNow(QLineEdit* box);

// True when the box's text changed since it was last judged (or typed into
// for the first time).
bool LeavingJudgePending(const QLineEdit* box);

// The boxes of a window that are judged when left, in the window's focus
// order.
std::vector<QLineEdit*> BoxesJudgedWhenLeft(const QWidget* window);

// For the application object: called before every event is delivered;
// true when the event was held (not to be delivered now).
bool HoldInputLeavingABox(QObject* receiver, QEvent* e);

// True while input held by a question waits to be carried out; tests wait
// for it by delivering posted events.
bool HeldInputWaiting();
// True while a box's leaving is judged (a box shown now asks about it).
bool JudgingLeave();

}  // namespace korvelt
