// Answers for the modal dialogs that the code under test opens, given before it opens them.
#pragma once

#include <functional>

class QWidget;

namespace testmodal {

// Calls `answer` with the next modal dialog once it is shown and active, as a user meets it.
// None of them can hold a test for ever: a dialog that no answer waits for, one that its answer
// leaves open and one still open after a deadline fail the test and are closed. Answers still
// waiting when a test ends are dropped.
void AnswerNextModal(std::function<void(QWidget*)> answer);

// Drops the answers still waiting; the test main calls it after each test.
void DropAnswers();

}  // namespace testmodal
