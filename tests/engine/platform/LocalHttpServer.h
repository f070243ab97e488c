// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers each request from a handler, can
// delay or drop answers, and records what it received.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    // A repeated header keeps its last value, because Serve assigns to the entry.
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

// Tests fill this by position, as in Reply{200, "", 0, true}, so the order of the fields matters.
struct Reply {
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool dropConnection = false;  // close without answering
};

// One thread accepts, and each connection gets a thread of its own that serves a single request.
// The handler is called from those threads, possibly several at once, so shared state in a handler
// needs its own locking.
class LocalHttpServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one; getsockname reads it back for Url.
        // Test runs therefore do not compete for a fixed port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and all members are built, because the thread
        // uses them at once.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    // The acceptor is joined first because it is the only thread that adds to connections_; after
    // that the list can be walked without a lock. The waiting loops check stopping_ every few
    // milliseconds, so the joins do not sit out a long reply delay.
    ~LocalHttpServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    // A port on which nothing listens (bound, then released).
    static int UnusedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Returns a copy made under the lock, since connection threads may still be appending.
    std::vector<ReceivedRequest> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to look at stopping_; a blocking accept would
            // keep the destructor waiting.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    // Appends whatever has arrived, which may be only part of a request, so callers loop. False
    // means that the peer closed, reading failed or the server is stopping.
    bool ReadMore(int fd, std::string& buffer) {
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        return false;
    }

    void Serve(int fd) {
        std::string buffer;
        size_t headerEnd;
        // The blank line can be split between two reads, so the whole buffer is searched again
        // each time. Bytes behind it stay in the buffer as the start of the body.
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, buffer)) return (void)::close(fd);
        ReceivedRequest request;
        const std::string head = buffer.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        request.method = requestLine.substr(0, requestLine.find(' '));
        // For "POST /x HTTP/1.1" the method has 4 letters and the last space is at 7, so this
        // takes 7 - 4 - 1 = 2 characters from position 5: "/x".
        request.path = requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
        // lineEnd points at the line break before the next header, hence the + 2 to step over it,
        // and becomes npos after the last one.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // Taken as unsigned char because tolower is undefined for negative values.
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            }
            lineEnd = next;
        }
        // Without a content-length the body is empty, so a GET is complete at the blank line.
        const size_t length = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
        // The 4 is the blank line's two line breaks: with headerEnd 100 and a length of 20, the
        // request is complete at 124 bytes.
        while (buffer.size() < headerEnd + 4 + length)
            if (!ReadMore(fd, buffer)) return (void)::close(fd);
        request.body = buffer.substr(headerEnd + 4, length);
        {
            // Recorded before the handler and the delay, so requests that time out or are dropped
            // show up as well. The block releases the lock before the handler runs.
            std::lock_guard lock(mutex_);
            received_.push_back(request);
        }
        const Reply reply = handler_(request);
        // The delay is slept in 5 ms slices so that stopping the server cuts it short.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
        while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!reply.dropConnection && !stopping_) {
            const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Type: application/json\r\n" +
                                       "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                       reply.body;
            size_t sent = 0;
            // send may take only part of the answer. MSG_NOSIGNAL turns a client that has hung up
            // into an error return, where SIGPIPE would end the whole test program.
            while (sent < answer.size()) {
                const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        ::close(fd);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // acceptor thread only, until the destructor
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
};

}  // namespace engine::testing
