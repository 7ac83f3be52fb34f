/*
 * Answers Apple Events in place of real target processes. send() turns the target's process
 * identifier into a bundle identifier, settles consent, waits out the target's delay and then
 * calls a responder. determinePermission() settles consent in the same per-bundle entry, so an
 * answer given through one holds for the other. The desktop's mutex and mutex_ are taken one after
 * the other, not nested, and mutex_ is free while a responder or prompt effect runs.
 */
#include "platform/sim/sim_apple_events.h"

#include "runtime/main_executor.h"

#include <cmath>

namespace ovinta {

SimAppleEvents::SimAppleEvents(SimDesktop& desktop) : desktop_(desktop) {}

std::optional<QString> SimAppleEvents::bundleOf(std::int32_t pid) const {
    std::lock_guard lock(desktop_.mutex);
    // Both reads happen under one lock, so the running check still holds when the application is
    // looked up.
    if (!desktop_.state.isRunning(pid)) return std::nullopt;
    return desktop_.state.app(pid)->bundleIdentifier;
}

AppleEventReply SimAppleEvents::send(const AppleEvent& event, std::int32_t sendMode, double timeoutSeconds) {
    const auto pid = event.target.processID();
    const auto bundle = pid ? bundleOf(*pid) : std::nullopt;
    if (!bundle) return {appleEventError::noSuchProcess, AEDescriptor::record()};
    Responder responder;
    double delay = 0;
    {
        std::lock_guard lock(mutex_);
        // Indexing creates an entry for a bundle that has no settings: undetermined, allowed when
        // asked, no delay.
        Target& target = targets_[*bundle];
        if (target.consent == Consent::undetermined) {
            // Returning before the count and the assignment leaves the consent undetermined, so a
            // later send may still prompt.
            if (sendMode & appleEventSendMode::doNotPromptForUserConsent)
                return {appleEventError::wouldRequireConsent, AEDescriptor::record()};
            ++prompts_;
            // The answer is stored, so the next send to this bundle does not prompt again.
            target.consent = target.promptAnswer;
        }
        if (target.consent == Consent::denied) return {appleEventError::notPermitted, AEDescriptor::record()};
        delay = target.delay;
        // The responder is copied so that it can be called after mutex_ is released.
        if (auto it = byPid_.find(*pid); it != byPid_.end())
            responder = it->second;
        else if (auto found = byBundle_.find(*bundle); found != byBundle_.end())
            responder = found->second;
    }
    // Zero, negative and NaN time-outs all become 0, which makes any positive delay late.
    const Duration timeout = fromSeconds(timeoutSeconds > 0 ? timeoutSeconds : 0);
    // The finite test comes first so that an endless delay is not converted to a Duration. With a
    // time-out of 2 s, a delay of 3 s is late and fails after 2 s, while a delay of 2 s still
    // succeeds.
    const bool late = !std::isfinite(delay) || fromSeconds(delay) > timeout;
    auto& main = mainExecutor();
    if (delay > 0 && !main.isMainThread()) main.blockUntil(main.now() + (late ? timeout : fromSeconds(delay)));
    if (late) return {appleEventError::timedOut, AEDescriptor::record()};
    // The target may have quit while it took its time.
    if (!bundleOf(*pid)) return {appleEventError::noSuchProcess, AEDescriptor::record()};
    AppleEventReply reply;
    // The missing handler is reported inside the reply's parameters, and the event is not counted
    // as delivered.
    if (!responder) {
        reply.parameters.setParameter(fourCharCode("errn"), AEDescriptor::int32(appleEventError::eventNotHandled));
        return reply;
    }
    {
        std::lock_guard lock(mutex_);
        ++delivered_;
    }
    reply.parameters = responder(event);
    return reply;
}

std::int32_t SimAppleEvents::determinePermission(const AEDescriptor& target, FourCharCode, FourCharCode,
                                                 bool askUser) {
    const auto pid = target.processID();
    const auto bundle = pid ? bundleOf(*pid) : std::nullopt;
    if (!bundle) return appleEventError::noSuchProcess;
    std::function<void()> effect;
    Consent consent;
    {
        std::lock_guard lock(mutex_);
        Target& t = targets_[*bundle];
        if (t.consent == Consent::undetermined) {
            if (!askUser) return appleEventError::wouldRequireConsent;
            ++prompts_;
            t.consent = t.promptAnswer;
            // Copied under the lock but run after it, so the effect can call setters here without
            // deadlocking on mutex_. It stays empty when consent was already settled.
            effect = promptEffect_;
        }
        consent = t.consent;
    }
    if (effect) effect();
    return consent == Consent::granted ? 0 : appleEventError::notPermitted;
}

void SimAppleEvents::setPromptEffect(std::function<void()> effect) {
    std::lock_guard lock(mutex_);
    promptEffect_ = std::move(effect);
}

namespace {
// Shared by both responder maps. Erasing an entry, rather than storing an empty function, lets
// send() fall back from the process's responder to the bundle's.
template <typename Map, typename Key>
void put(Map& map, const Key& key, SimAppleEvents::Responder responder) {
    if (responder)
        map[key] = std::move(responder);
    else
        map.erase(key);
}
}  // namespace

void SimAppleEvents::setResponder(std::int32_t pid, Responder responder) {
    std::lock_guard lock(mutex_);
    put(byPid_, pid, std::move(responder));
}

void SimAppleEvents::setResponder(const QString& bundleIdentifier, Responder responder) {
    std::lock_guard lock(mutex_);
    put(byBundle_, bundleIdentifier, std::move(responder));
}

void SimAppleEvents::setResponseDelay(const QString& bundleIdentifier, double seconds) {
    std::lock_guard lock(mutex_);
    targets_[bundleIdentifier].delay = seconds;
}

void SimAppleEvents::setConsent(const QString& bundleIdentifier, Consent consent, Consent promptAnswer) {
    std::lock_guard lock(mutex_);
    auto& t = targets_[bundleIdentifier];
    t.consent = consent;
    // A prompt has to settle the consent, so an undetermined answer is stored as denied.
    t.promptAnswer = promptAnswer == Consent::undetermined ? Consent::denied : promptAnswer;
}

SimAppleEvents::Consent SimAppleEvents::consent(const QString& bundleIdentifier) const {
    std::lock_guard lock(mutex_);
    // A lookup with find() adds no entry for an unknown bundle.
    auto it = targets_.find(bundleIdentifier);
    return it == targets_.end() ? Consent::undetermined : it->second.consent;
}

int SimAppleEvents::promptCount() const {
    std::lock_guard lock(mutex_);
    return prompts_;
}

int SimAppleEvents::deliveredCount() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void SimAppleEvents::reset() {
    std::lock_guard lock(mutex_);
    byPid_.clear();
    byBundle_.clear();
    targets_.clear();
    promptEffect_ = {};
    prompts_ = 0;
    delivered_ = 0;
}

}  // namespace ovinta
