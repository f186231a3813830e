#pragma once

#include <QString>

namespace net {

// True when the web address answers 200 or 302 to a fresh (uncached) request.
// An address without "http://" or "https://" is taken as http. Every failure
// answers false.
bool urlReachable(const QString& address, int timeoutMs = 5000);

// True when a TCP connection to host:port succeeds within the time-out; the
// connection is closed again at once.
bool portOpen(const QString& host, quint16 port, int timeoutMs = 3000);

// The workstation's public address as an IP-echo service at echoUrl answers it
// in plain text: at most 20 characters, empty on any failure or when no
// service is configured.
QString publicAddress(const QString& echoUrl, int timeoutMs = 5000);

}  // namespace net
