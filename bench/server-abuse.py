#!/usr/bin/env python3
"""Abuse figures for the web service on 127.0.0.1, before and after hardening.

Usage: bench/server-abuse.py SERVER_BINARY BUNDLE_DIR [CHECK ...]
Starts the binary on a free local port with a throw-away database, every live source pointed at a
closed local port, and the AI base at a local stand-in; runs each check (default: all) and prints
one line per figure. Bounded: at most a minute or so per check. Nothing leaves the machine.
"""
import http.client
import http.server
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

CLOSED = "http://127.0.0.1:1"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class StandIn(http.server.ThreadingHTTPServer):
    """The AI service: answers 200 with a briefing, or 307 to `redirect`; remembers headers."""

    def __init__(self, delay=0.0, redirect=None):
        self.seen = []
        self.delay = delay
        self.redirect = redirect
        stand_in = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                self.rfile.read(int(self.headers.get("content-length", 0)))
                stand_in.seen.append(dict(self.headers))
                time.sleep(stand_in.delay)
                if stand_in.redirect:
                    self.send_response(307)
                    self.send_header("Location", stand_in.redirect)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                body = b'{"content":[{"type":"text","text":"ok"}]}'
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        super().__init__(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def base(self):
        return "http://127.0.0.1:%d" % self.server_address[1]


class Service:
    def __init__(self, binary, bundle, ai_base, extra_env=None):
        self.dir = tempfile.mkdtemp(prefix="tarrowind-abuse-")
        self.port = free_port()
        env = dict(os.environ)
        for name in ["NOAA", "OPEN_METEO", "MARINE", "USGS", "ERDDAP_GRIDDAP", "FWC", "NWS", "IEM"]:
            env["TARROWIND_%s_BASE" % name] = CLOSED
        env.update({"TARROWIND_SERVICE_BASE": "", "TARROWIND_AI_API_BASE": ai_base,
                    "TARROWIND_SERVER_AI_KEY": "sk-synthetic-server",
                    "TARROWIND_SYNC_ATTEMPTS_PER_MINUTE": "0"})
        env.update(extra_env or {})
        self.process = subprocess.Popen(
            [binary, "--port", str(self.port), "--db", "sqlite:%s/sync.db" % self.dir,
             "--bundle", bundle], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(300):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("the service did not start")

    def request(self, method, path, body=None, headers=None, timeout=120):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, dict(response.getheaders()), data

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def check_nesting(service):
    body = '{"zzz":' + "[" * 100000 + "]" * 100000 + ',"catches":[]}'
    for path in ["/engine/analytics", "/api/sync?code=ABCD"]:
        try:
            status = service.request("POST", path, body, {"content-type": "application/json"})[0]
        except Exception as error:  # the process died under it
            status = "no answer (%s)" % type(error).__name__
        print("nesting 100000 deep %s: %s; process alive: %s" % (path, status, service.alive()))
        if not service.alive():
            return


def check_many_keys(service):
    for keys in [4000, 50000]:
        body = '{"catches":[{"id":"a",' + ",".join('"k%d":0' % i for i in range(keys)) + "}]}"
        start = time.time()
        status = service.request("POST", "/api/sync?code=KEYS1", body,
                                 {"content-type": "application/json"}, timeout=600)[0]
        print("%d keys in one object to /api/sync: status %s in %.2f s" % (
            keys, status, time.time() - start))


def check_slow_sockets(service, count=20):
    sockets = []
    for _ in range(count):
        s = socket.create_connection(("127.0.0.1", service.port))
        s.sendall(b"GET /engine/catalogue/towns HTTP/1.1\r\nHost: x\r\n")
        sockets.append(s)
    stop = threading.Event()

    def drip():
        while not stop.wait(2):
            for s in sockets:
                try:
                    s.sendall(b"X-Slow: 1\r\n")
                except OSError:
                    pass

    threading.Thread(target=drip, daemon=True).start()
    time.sleep(1)
    start = time.time()
    try:
        status = service.request("GET", "/engine/catalogue/towns?q=naples", timeout=40)[0]
    except Exception as error:
        status = "no answer (%s)" % type(error).__name__
    print("read while %d sockets drip a header line every 2 s: %s after %.1f s" % (
        count, status, time.time() - start))
    stop.set()
    for s in sockets:
        s.close()


def check_ranges(service, asset):
    ranges = "bytes=0-" + ",0-" * 2700
    status, _, data = service.request("GET", asset, headers={"Range": ranges})
    print("GET %s with 2,701 ranges (%d-byte request header): status %s, %d bytes answered" % (
        asset, len(ranges), status, len(data)))


def check_ai(service, stand_in, elsewhere):
    status = service.request("POST", "/api/ai-briefing?town=sarasota",
                             json.dumps({"apiKey": "sk-synthetic\r\nX-Injected: yes"}),
                             {"content-type": "application/json"})[0]
    injected = any("X-Injected" in h for h in stand_in.seen)
    print("apiKey with CRLF: status %s, header injected upstream: %s" % (status, injected))
    stand_in.redirect = elsewhere.base() + "/v1/messages"
    service.request("POST", "/api/ai-briefing?town=sarasota", '{"apiKey":"sk-synthetic-user"}',
                    {"content-type": "application/json"})
    keys = [h.get("x-api-key") for h in elsewhere.seen]
    print("upstream answers 307 to another host: that host received keys %s" % keys)
    stand_in.redirect = None
    before = len(stand_in.seen)
    accepted = 0
    for _ in range(60):
        status = service.request("POST", "/api/ai-briefing?town=sarasota", "{}",
                                 {"content-type": "application/json"})[0]
        accepted += status == 200
    print("then 60 POSTs of {} with no Origin on the service's key: %d answered 200, %d upstream "
          "calls" % (accepted, len(stand_in.seen) - before))


def check_slow_ai(service, stand_in, calls=20):
    stand_in.delay = 10
    statuses = []

    def call():
        try:
            statuses.append(service.request(
                "POST", "/api/ai-briefing?town=sarasota", "{}",
                {"content-type": "application/json"}, timeout=60)[0])
        except Exception as error:
            statuses.append(type(error).__name__)

    threads = [threading.Thread(target=call) for _ in range(calls)]
    for thread in threads:
        thread.start()
    time.sleep(1)
    start = time.time()
    status = service.request("GET", "/engine/catalogue/towns?q=naples", timeout=60)[0]
    took = time.time() - start
    for thread in threads:
        thread.join()
    print("read while %d AI calls wait on a 10 s upstream: %s after %.1f s; AI answers %s" % (
        calls, status, took, sorted(statuses, key=str)))


def check_errors(service):
    for probe in ["/engine/read/find?species=%3Cscript%3Ealert(1)%3C%2Fscript%3E",
                  "/engine/no-such-%3Cscript%3E"]:
        status, headers, data = service.request("GET", probe)
        print("GET %s: status %s, body %s" % (probe, status, data.decode()[:120]))
    raw = socket.create_connection(("127.0.0.1", service.port), timeout=5)
    raw.sendall(b"GET /" + b"a" * 20000 + b" HTTP/1.1\r\nHost: x\r\n\r\n")
    answer = b""
    try:
        while True:
            chunk = raw.recv(65536)
            if not chunk:
                break
            answer += chunk
    except socket.timeout:
        pass
    head = answer.split(b"\r\n\r\n")[0].decode(errors="replace")
    print("20,000-byte request line: %s; nosniff header: %s" % (
        head.split("\r\n")[0], "X-Content-Type-Options: nosniff" in head))


def check_cache_busting(service, reads=30):
    start = time.time()
    for i in range(reads):
        service.request("GET", "/engine/read/dashboard?town=naples&cb=%d" % i)
    print("%d dashboard reads each with a different junk parameter: %.2f s" % (
        reads, time.time() - start))


def check_compression(service):
    path = "/engine/read/dashboard?town=naples&at=2026-06-27T16:00:00Z"
    plain = service.request("GET", path, headers={"Accept-Encoding": "identity"})
    for coding in ["br", "gzip"]:
        status, headers, data = service.request("GET", path, headers={"Accept-Encoding": coding})
        print("dashboard with Accept-Encoding %s: %d bytes (plain %d), Content-Encoding %s" % (
            coding, len(data), len(plain[2]), headers.get("Content-Encoding", "none")))


def main():
    binary, bundle = sys.argv[1], sys.argv[2]
    checks = sys.argv[3:] or ["errors", "compression", "ranges", "ai", "slow-ai", "cache", "slow", "keys",
                              "nesting"]
    folder = os.path.join(bundle, "assets")
    largest = max((a for a in os.listdir(folder) if a.endswith(".js")),
                  key=lambda a: os.path.getsize(os.path.join(folder, a)))
    asset = "/assets/" + largest
    for check in checks:
        stand_in, elsewhere = StandIn(), StandIn()
        service = Service(binary, bundle, stand_in.base())
        try:
            {"nesting": lambda: check_nesting(service),
             "keys": lambda: check_many_keys(service),
             "slow": lambda: check_slow_sockets(service),
             "ranges": lambda: check_ranges(service, asset),
             "ai": lambda: check_ai(service, stand_in, elsewhere),
             "slow-ai": lambda: check_slow_ai(service, stand_in),
             "errors": lambda: check_errors(service),
             "cache": lambda: check_cache_busting(service),
             "compression": lambda: check_compression(service)}[check]()
        finally:
            service.stop()
            stand_in.shutdown()
            elsewhere.shutdown()


if __name__ == "__main__":
    main()
