#pragma once
#include <functional>

// Whether consent rules apply to this user, as the consent service determines it.
enum class ConsentUserStatus { NotSet, Applies, DoesNotApply, Undetermined };
const char* ToString(ConsentUserStatus status);  // "not_set", "applies", ...

// The consent service with its dialog. In the windowed builds the dialog is a card the renderer
// draws while dialogOpen(); its two buttons call AnswerDialog. Reached through
// ConsentService::current(). Main thread only.
class ConsentService {
public:
    virtual ~ConsentService();
    static ConsentService* current() { return current_; }
    static void setCurrent(ConsentService* service) { current_ = service; }

    // Reads the stored answer. Before it, the dialog cannot be shown and nothing is granted.
    virtual void Initialize() = 0;
    virtual bool initialized() const = 0;
    virtual bool canShowDialog() const = 0;
    virtual ConsentUserStatus userStatus() const = 0;
    virtual bool adConsentGranted() const = 0;
    virtual bool analyticsConsentGranted() const = 0;
    // The user answered the dialog, in this run or an earlier one; a declined answer is an answer.
    virtual bool answered() const = 0;

    // `onClosed` runs on the main thread once the dialog has been answered.
    virtual void ShowDialog(std::function<void()> onClosed = {}) = 0;
    virtual bool dialogOpen() const = 0;
    // The dialog's accept and decline buttons; the answer is stored. Nothing while it is closed.
    virtual void AnswerDialog(bool accept) = 0;

private:
    static inline ConsentService* current_ = nullptr;
};
