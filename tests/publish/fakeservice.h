#pragma once

// A hosting service for the tests: an HTTP (or HTTPS) server on 127.0.0.1 that keeps every
// request it gets and answers as the test tells it. Also a listener that takes a request
// and drops the connection, and a self-signed certificate made for 127.0.0.1.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kino::publish::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

// A key and a self-signed certificate (a CA for itself) for the address 127.0.0.1, as PEM
// files in folder.
struct TestCertificate {
    std::string certFile;
    std::string keyFile;
};
TestCertificate MakeTestCertificate(const std::string& folder);

class FakeService {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Plain HTTP, or HTTPS with the given certificate.
    explicit FakeService(Answer answer, const TestCertificate* certificate = nullptr);
    ~FakeService();

    // "http(s)://127.0.0.1:PORT/VantriFlash/ProcessRequest3.asp"
    std::string Address() const;
    std::vector<ReceivedRequest> Requests() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool https_ = false;
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

// Accepts one connection, reads the request whole, then closes it without an answer: with
// reset, by a reset (RST) instead of an orderly close.
class DroppingListener {
public:
    explicit DroppingListener(bool reset);
    ~DroppingListener();
    std::string Address() const;

private:
    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace kino::publish::testing
