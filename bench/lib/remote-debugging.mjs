// A connection to a running page through the engine's own remote inspector,
// so the page needs no hook of its own: WebKit's inspector HTTP server
// (WEBKIT_INSPECTOR_HTTP_SERVER) for the WebKitGTK programs, the DevTools
// protocol (--remote-debugging-port) for Chromium. Only Runtime.evaluate is
// used.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import WebSocket from 'ws';

const answerTimeoutMs = 10000;

class PageConnection {
  constructor(socket, wrap, unwrap) {
    this.socket = socket;
    this.wrap = wrap; // request -> what is sent on the socket
    this.unwrap = unwrap; // message -> page reply or null
    this.nextId = 1;
    this.pending = new Map();
    socket.on('message', (data) => {
      const reply = this.unwrap(JSON.parse(String(data)));
      const waiter = reply && this.pending.get(reply.id);
      if (!waiter) return;
      this.pending.delete(reply.id);
      waiter(reply);
    });
  }

  evaluate(expression) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error('the page did not answer'));
      }, answerTimeoutMs);
      this.pending.set(id, (reply) => {
        clearTimeout(timer);
        const failed = reply.error || reply.result?.exceptionDetails || reply.result?.wasThrown;
        if (failed) reject(new Error(`evaluation failed: ${JSON.stringify(reply)}`));
        else resolve(reply.result.result.value);
      });
      this.socket.send(
        JSON.stringify(this.wrap({ id, method: 'Runtime.evaluate', params: { expression, returnByValue: true } })),
      );
    });
  }

  close() {
    this.socket.close();
  }
}

function openSocket(url) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(url);
    socket.once('open', () => resolve(socket));
    socket.once('error', reject);
  });
}

// WebKit lists the page's socket on the server's start page. Requests to the
// page go through the Target domain of that connection, to the page target
// announced last (a new one appears when the page changes process).
async function connectWebKit(port) {
  const listing = await (await fetch(`http://127.0.0.1:${port}/`)).text();
  const path = /\/socket\/\d+\/\d+\/WebPage/.exec(listing)?.[0];
  if (!path) throw new Error('the WebKit inspector lists no page yet');
  const socket = await openSocket(`ws://127.0.0.1:${port}${path}`);
  const target = await new Promise((resolve) => {
    socket.on('message', function first(data) {
      const message = JSON.parse(String(data));
      if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
        socket.off('message', first);
        resolve(message.params.targetInfo.targetId);
      }
    });
  });
  let targetId = target;
  socket.on('message', (data) => {
    const message = JSON.parse(String(data));
    if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
      targetId = message.params.targetInfo.targetId;
    }
  });
  return new PageConnection(
    socket,
    (request) => ({
      id: request.id,
      method: 'Target.sendMessageToTarget',
      params: { targetId, message: JSON.stringify(request) },
    }),
    (message) => (message.method === 'Target.dispatchMessageFromTarget' ? JSON.parse(message.params.message) : null),
  );
}

// Chromium writes the port it chose into the profile folder.
async function connectChromium(userDataDir) {
  const port = (await readFile(join(userDataDir, 'DevToolsActivePort'), 'utf8')).split('\n')[0];
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((t) => t.type === 'page');
  if (!page) throw new Error('Chromium lists no page yet');
  const socket = await openSocket(page.webSocketDebuggerUrl);
  return new PageConnection(
    socket,
    (request) => request,
    (message) => (message.id ? message : null),
  );
}

// `where` is { webkitPort } or { chromiumProfile }. Fails while the engine
// does not list the page yet.
export function connectToPage(where) {
  return where.webkitPort ? connectWebKit(where.webkitPort) : connectChromium(where.chromiumProfile);
}
