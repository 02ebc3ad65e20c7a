/*
 * Carries one WebSocket connection behind a polled list of events, built in one of two ways. On
 * the desktop a worker thread runs libwebsockets: its callbacks push events under a mutex, while
 * Send and Close leave their wish in shared state and wake the worker, which alone writes to the
 * socket. In the browser the callbacks append events directly and sends go straight to the socket.
 * In both, Poll takes the whole list, and a closed flag lets through a single Closed event, with
 * the first reason given.
 */
#include "engine/net/WebSocket.h"

#include "engine/platform/Log.h"

#include <charconv>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten/websocket.h>
#else
#include <libwebsockets.h>

#include <atomic>
#include <deque>
#include <thread>
#endif

namespace Engine::Net {

// Splits the address by hand: after the scheme, host:8080/room gives host "host", port 8080 and
// path "/room". Without a port it is 443 for wss and 80 for ws. Each refusal returns an address
// with an empty host, which is what callers test.
SocketAddress ParseSocketAddress(const std::string& url) {
    SocketAddress address;
    size_t at = 0;
    if (url.rfind("ws://", 0) == 0) {
        at = 5;
    } else if (url.rfind("wss://", 0) == 0) {
        address.secure = true;
        at = 6;
    } else {
        return address;
    }
    // Without a slash find returns npos, and min brings that down to the end of the string.
    const size_t pathStart = std::min(url.find('/', at), url.size());
    std::string authority = url.substr(at, pathStart - at);
    address.path = pathStart < url.size() ? url.substr(pathStart) : "/";
    address.port = address.secure ? 443 : 80;
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
        int port = 0;
        const char* first = authority.data() + colon + 1;
        const char* last = authority.data() + authority.size();
        const auto [next, error] = std::from_chars(first, last, port);
        // next != last refuses trailing characters, as in "80x"; an empty port after the colon
        // fails in from_chars itself.
        if (error != std::errc() || next != last || port < 1 || port > 65535) {
            return {};
        }
        address.port = port;
        authority.resize(colon);
    }
    if (authority.empty() || authority.find_first_of("@/ ") != std::string::npos) {
        return {};
    }
    address.host = authority;
    return address;
}

#ifndef __EMSCRIPTEN__

// The mutex guards events and outgoing, which both threads touch. The two atomics carry requests
// to the worker. incoming, droppingFrame, closed and connection have no lock: Open may touch them
// before the worker starts, and after that they belong to the worker until it is joined.
struct WebSocket::Impl {
    std::mutex mutex;
    std::vector<Event> events;
    std::deque<std::vector<uint8_t>> outgoing;
    std::vector<uint8_t> incoming;
    bool droppingFrame = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> closeWanted{false};
    bool closed = false;
    lws_context* context = nullptr;
    lws* connection = nullptr;
    std::thread worker;
    SocketAddress address;

    void Push(Event event) {
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }

    // Several callbacks can report the same end, so later calls do nothing. Clearing connection
    // keeps a later wake from asking for a turn on a connection that is gone.
    void Closed(const std::string& reason) {
        if (closed) {
            return;
        }
        closed = true;
        connection = nullptr;
        Push({Event::Kind::Closed, {}, reason});
    }

    // One message may arrive over several calls, so its pieces gather in incoming until the last
    // one.
    void Receive(lws* wsi, const void* data, size_t length) {
        if (lws_is_first_fragment(wsi)) {
            incoming.clear();
            droppingFrame = false;
        }
        // Checked before the bytes are added: 16000 held plus 400 new is over 16384 and drops the
        // message, while exactly 16384 passes. The flag then skips the remaining pieces, so the
        // warning is logged once a message.
        if (!droppingFrame && incoming.size() + length > MaxMessageBytes) {
            Log::Warning("A message from the match server over " + std::to_string(MaxMessageBytes) +
                         " bytes was dropped");
            droppingFrame = true;
            incoming.clear();
        }
        if (!droppingFrame) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            incoming.insert(incoming.end(), bytes, bytes + length);
        }
        // Both tests are needed: the frame must be the message's last, and none of that frame's
        // payload may still be on its way.
        if (lws_is_final_fragment(wsi) && !lws_remaining_packet_payload(wsi) && !droppingFrame) {
            Push({Event::Kind::Message, std::move(incoming), {}});
            // A moved-from vector has no promised content, so it is emptied explicitly.
            incoming.clear();
        }
    }

    // One queued message a writable turn, as libwebsockets wants.
    int Write(lws* wsi) {
        // A wanted close comes before the queue, so messages still waiting are not sent. Returning
        // -1 tells libwebsockets to close the connection.
        if (closeWanted) {
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            return -1;
        }
        std::vector<uint8_t> bytes;
        bool more = false;
        {
            // The lock covers just the queue, so Send on the game thread does not wait for the
            // write.
            const std::lock_guard lock(mutex);
            if (outgoing.empty()) {
                return 0;
            }
            bytes = std::move(outgoing.front());
            outgoing.pop_front();
            more = !outgoing.empty();
        }
        // libwebsockets writes its frame header into the LWS_PRE bytes before the payload, so that
        // room must exist.
        std::vector<unsigned char> frame(LWS_PRE + bytes.size());
        std::copy(bytes.begin(), bytes.end(), frame.begin() + LWS_PRE);
        if (lws_write(wsi, frame.data() + LWS_PRE, bytes.size(), LWS_WRITE_BINARY) <
            static_cast<int>(bytes.size())) {
            return -1;
        }
        if (more) {
            lws_callback_on_writable(wsi);
        }
        return 0;
    }

    static int Callback(lws* wsi, lws_callback_reasons reason, void* /*user*/, void* in, size_t length) {
        // The Impl comes from the context's user pointer, which Open sets; a call without one is
        // ignored.
        lws_context* context = lws_get_context(wsi);
        auto* self = context ? static_cast<Impl*>(lws_context_user(context)) : nullptr;
        if (!self) {
            return 0;
        }
        switch (reason) {
        case LWS_CALLBACK_CLIENT_ESTABLISHED:
            self->Push({Event::Kind::Opened, {}, {}});
            break;
        case LWS_CALLBACK_CLIENT_RECEIVE:
            self->Receive(wsi, in, length);
            break;
        case LWS_CALLBACK_CLIENT_WRITEABLE:
            return self->Write(wsi);
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            // The error text may come with a length, as a plain C string with length 0, or not at
            // all.
            self->Closed(in && length > 0 ? std::string(static_cast<const char*>(in), length)
                         : in             ? std::string(static_cast<const char*>(in))
                                          : "the connection failed");
            break;
        case LWS_CALLBACK_CLIENT_CLOSED:
            self->Closed("the connection closed");
            break;
        // A connection that fails while writing ends here without the closed call.
        case LWS_CALLBACK_WSI_DESTROY:
            // After an ordinary close or error connection is already null, so this does not match
            // and adds nothing.
            if (wsi == self->connection) {
                self->Closed("the connection was lost");
            }
            break;
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
            // Woken by the game thread: something to send or a close to make.
            if (self->connection) {
                lws_callback_on_writable(self->connection);
            }
            break;
        default:
            break;
        }
        return 0;
    }

    void Serve() {
        while (!stop) {
            // This call can sleep until something happens, so setting stop is not enough by
            // itself; the destructor also cancels the wait.
            lws_service(context, 0);
        }
    }
};

namespace {

// The first row's name is the one Open passes as local_protocol_name, which ties the connection to
// Callback. The empty row ends the list.
const lws_protocols Protocols[] = {
    {"ragdoll-brawl", &WebSocket::Impl::Callback, 0, WebSocket::MaxMessageBytes, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

} // namespace

WebSocket::WebSocket() : impl_(std::make_unique<Impl>()) {}

// The order matters: stop is set before the wake so the worker sees it, and the worker is joined
// before the context it serves is destroyed. Impl outlives both, since callbacks can still run
// during the destroy.
WebSocket::~WebSocket() {
    if (impl_->context) {
        impl_->stop = true;
        lws_cancel_service(impl_->context);
        if (impl_->worker.joinable()) {
            impl_->worker.join();
        }
        lws_context_destroy(impl_->context);
    }
}

// Call it once per object: assigning a thread over one that is still joinable ends the program.
bool WebSocket::Open(const std::string& url, std::string* why) {
    impl_->address = ParseSocketAddress(url);
    if (impl_->address.host.empty()) {
        *why = "not a ws:// or wss:// address: " + url;
        return false;
    }
    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = Protocols;
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    info.user = impl_.get();
    info.timeout_secs = 5;
    info.connect_timeout_secs = 5;
    impl_->context = lws_create_context(&info);
    // A null context also makes Send, Close and the destructor do nothing.
    if (!impl_->context) {
        *why = "the WebSocket library did not start";
        return false;
    }
    lws_client_connect_info connect{};
    connect.context = impl_->context;
    connect.address = impl_->address.host.c_str();
    connect.port = impl_->address.port;
    connect.path = impl_->address.path.c_str();
    connect.host = impl_->address.host.c_str();
    connect.origin = impl_->address.host.c_str();
    connect.ssl_connection = impl_->address.secure ? LCCSCF_USE_SSL : 0;
    connect.local_protocol_name = Protocols[0].name;
    // libwebsockets fills this in early, so callbacks that run inside the connect call can already
    // compare against it.
    connect.pwsi = &impl_->connection;
    if (!lws_client_connect_via_info(&connect)) {
        // Still returns true: the failure reaches the game through Poll. If a callback has already
        // reported it, this call adds nothing.
        impl_->Closed("the connection could not be started");
    }
    // Started last, so the connection state set up above needs no lock.
    impl_->worker = std::thread([impl = impl_.get()] { impl->Serve(); });
    return true;
}

void WebSocket::Send(std::vector<uint8_t> bytes) {
    if (!impl_->context) {
        return;
    }
    {
        const std::lock_guard lock(impl_->mutex);
        // Queued before the wake, so the woken worker finds it.
        impl_->outgoing.push_back(std::move(bytes));
    }
    lws_cancel_service(impl_->context);
}

void WebSocket::Close() {
    if (!impl_->context) {
        return;
    }
    impl_->closeWanted = true;
    lws_cancel_service(impl_->context);
}

std::vector<WebSocket::Event> WebSocket::Poll() {
    const std::lock_guard lock(impl_->mutex);
    std::vector<Event> events;
    // Swapping leaves an empty list behind and holds the lock only briefly.
    events.swap(impl_->events);
    return events;
}

#else

// No mutex here: the callbacks run on the thread that registered them, which must also be the one
// that polls.
struct WebSocket::Impl {
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    std::vector<Event> events;
    bool closed = false;

    void Closed(const std::string& reason) {
        if (!closed) {
            closed = true;
            events.push_back({Event::Kind::Closed, {}, reason});
        }
    }

    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user) {
        static_cast<Impl*>(user)->events.push_back({Event::Kind::Opened, {}, {}});
        return EM_TRUE;
    }
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (event->isText || event->numBytes > MaxMessageBytes) {
            Log::Warning("A text or oversized message from the match server was dropped");
            return EM_TRUE;
        }
        // Copies the bytes, because the event's buffer is only good during the callback.
        self->events.push_back({Event::Kind::Message, {event->data, event->data + event->numBytes}, {}});
        return EM_TRUE;
    }
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent*, void* user) {
        static_cast<Impl*>(user)->Closed("the connection closed");
        return EM_TRUE;
    }
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* user) {
        static_cast<Impl*>(user)->Closed("the connection failed");
        return EM_TRUE;
    }
};

WebSocket::WebSocket() : impl_(std::make_unique<Impl>()) {}

WebSocket::~WebSocket() {
    // Real handles are positive; 0 means not opened and a negative value is a failed creation.
    // Deleting the handle also detaches the callbacks, which hold a raw pointer to Impl.
    if (impl_->socket > 0) {
        emscripten_websocket_close(impl_->socket, 1000, "");
        emscripten_websocket_delete(impl_->socket);
    }
}

bool WebSocket::Open(const std::string& url, std::string* why) {
    // The parts are not used, only the check; the browser gets the address whole.
    if (ParseSocketAddress(url).host.empty() || !emscripten_websocket_is_supported()) {
        *why = "not a ws:// or wss:// address, or no WebSocket here: " + url;
        return false;
    }
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = nullptr;
    impl_->socket = emscripten_websocket_new(&attributes);
    if (impl_->socket <= 0) {
        *why = "the browser refused the WebSocket";
        return false;
    }
    // Registering after creation misses nothing, since the browser delivers events in a later turn
    // of its loop.
    emscripten_websocket_set_onopen_callback(impl_->socket, impl_.get(), Impl::OnOpen);
    emscripten_websocket_set_onmessage_callback(impl_->socket, impl_.get(), Impl::OnMessage);
    emscripten_websocket_set_onclose_callback(impl_->socket, impl_.get(), Impl::OnClose);
    emscripten_websocket_set_onerror_callback(impl_->socket, impl_.get(), Impl::OnError);
    return true;
}

// There is no queue as on the desktop, so wait for the Opened event: a browser socket refuses data
// while it is connecting.
void WebSocket::Send(std::vector<uint8_t> bytes) {
    if (impl_->socket > 0 && !impl_->closed) {
        emscripten_websocket_send_binary(impl_->socket, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
}

void WebSocket::Close() {
    if (impl_->socket > 0) {
        // closed is not set here; OnClose does that and adds the event.
        emscripten_websocket_close(impl_->socket, 1000, "");
    }
}

std::vector<WebSocket::Event> WebSocket::Poll() {
    std::vector<Event> events;
    events.swap(impl_->events);
    return events;
}

#endif

} // namespace Engine::Net
