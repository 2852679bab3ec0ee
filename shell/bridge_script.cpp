// The document-start scripts. They pass JSON text and unpack the host's JSON reply, so nothing
// depends on how a web view converts values across the boundary or between script worlds.
#include "shell/bridge_script.hpp"

#include "core/json.hpp"

namespace tarrowind::shell {

std::string_view bridgeScript() {
  return R"js((() => {
  if (window.__TARROWIND__) return;
  // Calls go to the relay in the bridge's own script world as DOM events on this window; no page
  // script can reach the host's handler, and the relay tells the host which frame is calling.
  const dispatch = EventTarget.prototype.dispatchEvent.bind(window);
  const PageEvent = CustomEvent;
  const waiting = new Map();
  let lastId = 0;
  window.addEventListener('tarrowind-bridge:reply', (event) => {
    const { id, text } = JSON.parse(event.detail);
    const call = waiting.get(id);
    if (!call) return;
    waiting.delete(id);
    const reply = JSON.parse(text);
    if (reply.ok) call.resolve(reply.value); else call.reject(reply.error);
  });
  const invoke = (command, args) => new Promise((resolve, reject) => {
    const id = ++lastId;
    waiting.set(id, { resolve, reject });
    const detail = JSON.stringify({ id, cmd: String(command), args: args === undefined ? {} : args });
    dispatch(new PageEvent('tarrowind-bridge:call', { detail }));
  });
  const listeners = new Map();
  const listen = (name, callback) => {
    if (!listeners.has(name)) listeners.set(name, new Set());
    listeners.get(name).add(callback);
    return () => { listeners.get(name).delete(callback); };
  };
  const emit = (name, payload) => {
    for (const callback of [...(listeners.get(name) || [])]) {
      try { callback(payload); } catch (error) { console.error(error); }
    }
  };
  const fixed = (value) => ({ value, writable: false, configurable: false, enumerable: false });
  Object.defineProperty(window, '__TARROWIND__', fixed(Object.freeze({ invoke, listen, emit })));
  Object.defineProperty(window, 'desktopHost', fixed(true));

  // The web view cannot send every body kind to the program's own scheme: send them all as bytes,
  // and mark them so the host refuses anything that did not come this way.
  const nativeFetch = window.fetch.bind(window);
  const ownOrigin = 'tarrowind://app/';
  window.fetch = async (input, init) => {
    const request = new Request(input, init);
    if (!request.url.startsWith(ownOrigin) || request.method === 'GET' || request.method === 'HEAD') {
      return nativeFetch(input, init);
    }
    const body = await request.arrayBuffer();
    const headers = new Headers(request.headers);
    headers.set('X-Tarrowind-Body', 'bytes');
    return nativeFetch(request.url, {
      method: request.method, headers, body, cache: request.cache, redirect: request.redirect,
      signal: (init && init.signal) || request.signal,
    });
  };

  document.addEventListener('click', (event) => {
    if (event.defaultPrevented || !(event.target instanceof Element)) return;
    const link = event.target.closest('a');
    if (!link || link.getAttribute('target') !== '_blank') return;
    const address = link.getAttribute('href') || '';
    if (!/^(https?:\/\/|mailto:|tel:)/.test(address)) return;
    event.preventDefault();
    invoke('open_external', { url: address }).catch((error) => console.error(error));
  }, true);
})();
)js";
}

std::string_view bridgeRelayScript() {
  return R"js((() => {
  const handler = window.webkit && window.webkit.messageHandlers &&
      window.webkit.messageHandlers.tarrowind;
  if (!handler) return;
  const answer = (id, text) => window.dispatchEvent(
    new CustomEvent('tarrowind-bridge:reply', { detail: JSON.stringify({ id, text }) }));
  window.addEventListener('tarrowind-bridge:call', (event) => {
    let call;
    try { call = JSON.parse(event.detail); } catch (error) { return; }
    if (!call || typeof call !== 'object') return;
    // The frame's own origin ("null" for a sandboxed frame), which the host checks.
    const message = JSON.stringify({ origin: self.origin, cmd: call.cmd, args: call.args });
    handler.postMessage(message).then((text) => answer(call.id, text),
      (error) => answer(call.id, JSON.stringify({ ok: false, error: String(error) })));
  });
})();
)js";
}

std::string eventScript(std::string_view name, std::string_view payload_json) {
  const std::string quoted = core::Json(std::string(name)).dump();
  return "window.__TARROWIND__ && window.__TARROWIND__.emit(" + quoted + ", " +
         std::string(payload_json) + ");";
}

}  // namespace tarrowind::shell
