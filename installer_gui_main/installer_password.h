// Asking for the password until su or sudo takes it. The loop sees the
// screens only through this interface, so it runs without a display too.
#pragma once

#include <functional>

class CSecretText;

// What the loop needs of the screens. The GUI thread sets the run's
// `password_entered` flag on Return in the entry, and only while the entry
// has the focus.
class CPasswordScreens {
public:
    // The prompt is up and the keys reach the entry.
    virtual void begin_password_wait() = 0;
    // Takes the typed text and the focus from the entry.
    virtual void take_password(CSecretText& out) = 0;
    // The retry screen, with the focus back in an empty entry.
    virtual void show_wrong_password(const char* heading) = 0;

protected:
    ~CPasswordScreens() = default;
};

// Until `accepted` takes a typed password, which is left in `password`;
// a refused one is wiped. False when the run was aborted before that.
bool ask_for_password(CPasswordScreens& screens, CSecretText& password,
                      const std::function<bool(const CSecretText&)>& accepted);
