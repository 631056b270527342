// The loop that asks for the password, against stand-in screens that act as
// the GUI thread does: keys reach the entry only while it has the focus, and
// Return there sets the run's password_entered flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer_password.h"
#include "installer_run_state.h"
#include "secret_text.h"

namespace {

class StandInScreens final : public CPasswordScreens {
public:
    // When the user types on a retry screen: as soon as it shows, before the
    // flow has taken its next step, or only once the flow waits for the text.
    enum class typist { quick, slow };

    // What the user types on the prompt and then on each retry screen, each
    // ended with Return.
    StandInScreens(std::vector<std::string> typed, typist t) : typed_(std::move(typed)), typist_(t) {}

    void begin_password_wait() override
    {
        const bool first = waits_++ == 0;
        const bool pending = run_flags().password_entered.load() != 0;
        if (first || (typist_ == typist::slow && !pending)) {
            type_next_and_return();
        } else if (typist_ == typist::quick && !pending) {
            // The Return typed on the retry screen is gone, and the flow
            // would wait for ever: end the run instead.
            lost_return = true;
            run_flags().abort_requested.store(1);
        }
    }

    void take_password(CSecretText& out) override
    {
        if (return_again_before_take) {
            return_again_before_take = false;
            press_return();  // a second Return on the same text
        }
        out.assign_filtered(text_.c_str());
        text_.clear();
        focus_ = false;
    }

    void show_wrong_password(const char*) override
    {
        ++retry_screens;
        text_.clear();
        focus_ = true;
        if (typist_ == typist::quick)
            type_next_and_return();
    }

    bool lost_return = false;
    bool return_again_before_take = false;
    int retry_screens = 0;

private:
    void press_return()
    {
        if (focus_)
            run_flags().password_entered.store(1);
    }
    void type_next_and_return()
    {
        if (next_ < typed_.size() && focus_)
            text_ = typed_[next_++];
        press_return();
    }

    std::vector<std::string> typed_;
    typist typist_;
    size_t next_ = 0;
    int waits_ = 0;
    std::string text_;
    bool focus_ = true;
};

class PasswordPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        run_flags().abort_requested.store(0);
        run_flags().password_entered.store(0);
    }
    void TearDown() override { SetUp(); }

    // Runs the loop with "right" as the password; the texts it checked.
    bool ask(StandInScreens& screens)
    {
        return ask_for_password(screens, password, [this](const CSecretText& p) {
            checked.emplace_back(p.c_str());
            return checked.back() == "right";
        });
    }

    CSecretText password;
    std::vector<std::string> checked;
};

// Return on the retry screen right as it shows: the retry is taken.
TEST_F(PasswordPrompt, ReturnOnTheRetryScreenIsKeptHoweverSoon)
{
    StandInScreens screens({"wrong", "still wrong", "right"}, StandInScreens::typist::quick);
    EXPECT_TRUE(ask(screens));
    EXPECT_FALSE(screens.lost_return) << "a Return on the retry screen was lost";
    EXPECT_EQ(checked, (std::vector<std::string>{"wrong", "still wrong", "right"}));
    EXPECT_EQ(screens.retry_screens, 2);
    EXPECT_STREQ(password.c_str(), "right");
}

// Return pressed twice on one text checks that text once: the second one
// does not send the empty entry of the retry screen.
TEST_F(PasswordPrompt, ASecondReturnOnTheSameTextChecksItOnce)
{
    StandInScreens screens({"wrong", "right"}, StandInScreens::typist::slow);
    screens.return_again_before_take = true;
    EXPECT_TRUE(ask(screens));
    EXPECT_EQ(checked, (std::vector<std::string>{"wrong", "right"}));
    EXPECT_EQ(screens.retry_screens, 1);
}

}  // namespace
