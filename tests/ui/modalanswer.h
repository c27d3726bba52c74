#pragma once
// Answers modal windows from inside their own loops, as a player would: an answer runs
// once the window or box with the given name is the one that holds the input. A window
// that nobody closes is closed after a while and reported, so a fault shows as a failure
// instead of a test that hangs. Written against the forms runtime, so it serves every back
// end alike.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/testing.h"
#include "forms/timer.h"

namespace uitest {

// The name of the message box, which is the toolkit's own and no window of the program.
inline const std::string kMessageBox = "MsgBox";

class ModalAnswers {
public:
    explicit ModalAnswers(int rescueAfterMs = 5000) : rescueAfterMs_(rescueAfterMs) {}

    // Runs `answer` once `name` (a window's name, or kMessageBox) holds the input; the
    // window is given to it, none for the message box. Answers still pending when this
    // object goes away are dropped, so one test's answer never reaches the next test's window.
    void when(const std::string& name, std::function<void(forms::Form*)> answer) {
        pending_.push_back({name, std::move(answer)});
        waitedMs_ = 0;
        poll(running_).setEnabled(true);
    }

private:
    struct Answer {
        std::string name;
        std::function<void(forms::Form*)> run;
    };

    static std::string openName(forms::Form*& form) {
        form = forms::testing::activeModalForm();
        if (forms::testing::openMessageBox()) {
            form = nullptr;
            return kMessageBox;
        }
        return form ? form->name() : std::string();
    }

    // The poll of each nesting level: a timer raises no Timer of its own while its handler
    // runs, so the windows that an answer opens are answered by the next level's poll.
    forms::IntervalTimer& poll(std::size_t level) {
        while (polls_.size() <= level) {
            const std::size_t made = polls_.size();
            polls_.push_back(std::make_unique<forms::IntervalTimer>("ModalAnswers", kPollMs));
            polls_.back()->Timer = [this, made] { look(made); };
        }
        return *polls_[level];
    }

    void look(std::size_t level) {
        forms::Form* form = nullptr;
        const std::string open = openName(form);
        if (!pending_.empty() && open == pending_.front().name) {
            Answer answer = std::move(pending_.front());
            pending_.erase(pending_.begin());
            waitedMs_ = 0;
            running_ = level + 1;
            poll(running_).setEnabled(true);
            answer.run(form);
            poll(level + 1).setEnabled(false);
            running_ = level;
            return;
        }
        waitedMs_ += kPollMs;
        if (waitedMs_ < rescueAfterMs_) {
            return;
        }
        waitedMs_ = 0;
        if (!open.empty()) {
            ADD_FAILURE() << "the modal window " << open << " stayed open";
            if (form) {
                forms::testing::closeBox(*form);
            } else {
                forms::testing::dismissMessageBox();
            }
        } else if (!pending_.empty()) {
            ADD_FAILURE() << "no modal window " << pending_.front().name << " appeared";
            pending_.erase(pending_.begin());
        } else {
            poll(level).setEnabled(false);
        }
    }

    static constexpr int kPollMs = 10;
    int rescueAfterMs_;
    int waitedMs_ = 0;
    std::vector<Answer> pending_;
    std::vector<std::unique_ptr<forms::IntervalTimer>> polls_;
    std::size_t running_ = 0;  // the level whose poll looks now
};

}  // namespace uitest
