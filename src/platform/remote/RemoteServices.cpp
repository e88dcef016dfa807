/*
 * Keeps two process-wide flags and answers dependency checks through the main-thread queue. The
 * offline flag decides the answer, and an Available answer raises the availability flag, which a
 * later offline answer leaves up; Reset lowers both.
 */
#include "platform/remote/RemoteServices.h"

#include "platform/files/MainThreadQueue.h"

namespace jigsaw {

namespace {

bool g_offline = false;
bool g_available = false;

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    }
    return "Unknown";
}

void RemoteServices::SetOffline(bool offline) { g_offline = offline; }
bool RemoteServices::IsOffline() { return g_offline; }
bool RemoteServices::IsAvailable() { return g_available; }

void RemoteServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    MainThreadQueue::Post([done = std::move(done)] {
        // The offline flag is read when the queue runs this, so a SetOffline call made after the
        // request still counts.
        const DependencyStatus status = g_offline ? DependencyStatus::UnavailableDisabled : DependencyStatus::Available;
        // Raised before the callback, so done already sees IsAvailable() as true.
        if (status == DependencyStatus::Available) g_available = true;
        if (done) done(status);
    });
}

void RemoteServices::Reset() {
    g_offline = false;
    g_available = false;
}

}  // namespace jigsaw
