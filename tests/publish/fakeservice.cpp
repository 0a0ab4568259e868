#include "fakeservice.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace kino::publish::testing {

namespace {

// The certificate acts as both issuer and subject in the context. The "nodb" setup means values
// cannot refer to config sections. An unparsable value throws; otherwise the built extension is
// freed once X509_add_ext has added it.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) throw std::runtime_error("certificate extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A listening socket on 127.0.0.1 at a free port.
int Listen(int& port) {
    // The address is zeroed, so the port is 0 and the kernel picks a free one; getsockname reads
    // back which one it chose.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The fd test comes first so bind is never called on a failed socket; any failing step throws.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("listen");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

TestCertificate MakeTestCertificate(const std::string& folder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Version value 2 means X.509 v3, which the extensions added below need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity runs from an hour ago to a day ahead, so slight clock differences cannot make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because any later change to the fields would invalidate the signature.
    X509_sign(cert, key, EVP_sha256());

    TestCertificate files{folder + "/service-cert.pem", folder + "/service-key.pem"};
    FILE* out = std::fopen(files.certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(files.keyFile.c_str(), "w");
    // The key is written without a cipher, so the server loads it with no passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
    return files;
}

FakeService::FakeService(Answer answer, const TestCertificate* certificate)
    : https_(certificate != nullptr), answer_(std::move(answer)) {
    if (certificate != nullptr)
        server_ = std::make_unique<httplib::SSLServer>(certificate->certFile.c_str(),
                                                       certificate->keyFile.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    server_->set_read_timeout(10, 0);
    // Every POST path is recorded under mutex_. The test's answer runs after the lock is released,
    // so a slow answer never blocks Requests().
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path,
                                 request.get_header_value("Content-Type"), request.body});
        }
        answer_(request, response);
    });
    // Binding before the thread starts makes port_ known at once; listen_after_bind then runs the
    // accept loop on thread_.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("fake service cannot listen");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService() {
    // stop makes listen_after_bind return; without it the join below would wait forever.
    server_->stop();
    thread_.join();
}

std::string FakeService::Address() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           "/VantriFlash/ProcessRequest3.asp";
}

// Returns a copy taken under the lock, so the test can read while the server thread keeps
// appending.
std::vector<ReceivedRequest> FakeService::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

DroppingListener::DroppingListener(bool reset) {
    socket_ = Listen(port_);
    thread_ = std::thread([this, reset] {
        // Only one connection is ever accepted. If accept fails, for instance after the destructor
        // shut the socket, the thread just ends.
        const int client = ::accept(socket_, nullptr, nullptr);
        if (client < 0) return;
        // Read up to the end of the body, which Content-Length announces.
        std::string request;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
            // Reading stops once the headers are complete and the body is whole. With the header
            // end at offset 100 and "Content-Length: 50", that is at 100 + 4 + 50 = 154 bytes. A
            // request without the field counts as having no body.
            const size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const size_t field = request.find("Content-Length: ");
            // The offset 16 skips the text "Content-Length: ", and stoul stops at the "\r" after
            // the digits.
            const size_t length = field == std::string::npos ? 0 : std::stoul(request.substr(field + 16));
            if (request.size() >= headerEnd + 4 + length) break;
        }
        if (reset) {
            // Lingering on with a zero timeout makes close send a reset instead of an orderly FIN.
            linger hard{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        ::close(client);
    });
}

// The shutdown is meant to make an accept that is still waiting return, so that the join can
// finish.
DroppingListener::~DroppingListener() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
}

std::string DroppingListener::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/VantriFlash/ProcessRequest3.asp";
}

// The port is bound and closed at once, so nothing listens on it afterwards.
int ClosedPort() {
    int port = 0;
    ::close(Listen(port));
    return port;
}

}  // namespace kino::publish::testing
