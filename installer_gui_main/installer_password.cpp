#include "installer_password.h"

#include "installer_run_state.h"
#include "installer_waits.h"
#include "secret_text.h"

bool ask_for_password(CPasswordScreens& screens, CSecretText& password,
                      const std::function<bool(const CSecretText&)>& accepted)
{
    installer_flags& flags = run_flags();
    for (;;) {
        screens.begin_password_wait();
        if (!wait_for_flag(flags.password_entered))
            return false;
        screens.take_password(password);
        // The Return is spent with the text it ended. From here until the
        // retry screen gives the entry its focus back no Return can come, and
        // one pressed as soon as that screen shows must not be lost.
        flags.password_entered.store(0);
        if (accepted(password))
            return true;
        password.wipe();
        if (flags.abort_requested.load() != 0)
            return false;
        screens.show_wrong_password(installer_heading());
    }
}
