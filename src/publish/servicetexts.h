#pragma once

#include <cstddef>
#include <string>

namespace kino::publish {

// The network failures a publication tells apart, by the codes of the system's internet
// library that the messages were written for.
inline constexpr int kCodeTimedOut = 12002;
inline constexpr int kCodeNameNotResolved = 12007;
inline constexpr int kCodeItemNotFound = 12028;
inline constexpr int kCodeCannotConnect = 12029;
inline constexpr int kCodeConnectionAborted = 12030;
inline constexpr int kCodeConnectionReset = 12031;
// An address whose scheme is neither http nor https.
inline constexpr int kCodeUnrecognizedScheme = 12006;

// The message for a request that could not be sent, by its network code; an unknown code
// gets the general message.
std::string NetworkErrorText(int code);

// The text for an HTTP status of 400 or more.
std::string HttpErrorText(int code);

// A time in seconds as "%H:%M:%S"; the hours are not folded into days.
std::string TimeSpanText(size_t seconds);

// The status line while the request of bodyBytes bytes goes out: the estimated times on a
// fast (DSL) and a slow (56k modem) line.
std::string SendingStatusText(size_t bodyBytes);

// A warning for the status line when a request to address would carry the account password
// unencrypted: an http address of any host but 127.0.0.1. Empty otherwise.
std::string PasswordWarning(const std::string& address);

// The host of an address ("scheme://host[:port]/..."), lower case; empty when it has none.
std::string AddressHost(const std::string& address);
// The scheme of an address, lower case; empty when it has none.
std::string AddressScheme(const std::string& address);

}  // namespace kino::publish
