// The short-link service's receiving side: links that open the app (on a desktop, a
// "lexilink://…" command-line argument or the driver) are handed to the subscribers, on the
// main thread. A link that arrives before anyone subscribes waits for the first subscriber.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DynamicLinks {
public:
    using Handler = std::function<void(const std::string& url)>;
    static constexpr const char* kScheme = "lexilink";

    // The service of the running app.
    static DynamicLinks& Shared();

    // Answers a token for Unsubscribe. Links waiting for a subscriber are delivered at once.
    int Subscribe(Handler handler);
    void Unsubscribe(int token);

    // Delivers a link of the app's own scheme ("lexilink://…", no white space or control
    // characters, at most kMaxLength bytes); refuses anything else with a warning. Answers
    // whether the link was taken.
    bool Receive(const std::string& url);
    static constexpr std::size_t kMaxLength = 2048;
    static bool IsAppLink(const std::string& url);

    // Drops subscribers and waiting links (tests, a restart in place).
    void Reset();

private:
    struct Subscriber {
        int token;
        Handler handler;
    };
    std::vector<Subscriber> subscribers_;
    std::vector<std::string> waiting_;
    int nextToken_ = 1;
};

}  // namespace engine
