// The page is offline by construction: the host refuses every request that
// is not at the page origin, data: or blob:, whatever makes it, and a stored
// logo at another address is never fetched.
import assert from 'node:assert/strict';
import { createServer } from 'node:net';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { launch } from './harness.mjs';

// A TCP listener on the loopback address that records every connection and
// what arrives on it, whatever the protocol.
async function startListener() {
  const listener = { received: [] };
  listener.server = createServer((socket) => {
    const record = { bytes: '' };
    listener.received.push(record);
    socket.on('data', (chunk) => {
      record.bytes += chunk;
    });
    socket.on('error', () => {});
  });
  await new Promise((resolve) => listener.server.listen(0, '127.0.0.1', resolve));
  listener.port = listener.server.address().port;
  return listener;
}

// How the page could reach the listener; each try reports how it ended.
const REACH_OUT = `
  const [port, done] = arguments;
  const base = 'http://127.0.0.1:' + port;
  // A request that went out to the listener, which never answers, hangs.
  const settle = (promise) =>
    Promise.race([
      promise.then(() => 'loaded', (error) => 'refused: ' + error.name),
      new Promise((resolve) => setTimeout(() => resolve('no answer'), 3000)),
    ]);
  const image = new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = resolve;
    img.onerror = () => reject(new Error('error'));
    img.src = base + '/image.png';
  });
  const socket = new Promise((resolve, reject) => {
    const ws = new WebSocket('ws://127.0.0.1:' + port + '/socket');
    ws.onopen = resolve;
    ws.onerror = () => reject(new Error('error'));
  });
  let beacon;
  try {
    beacon = navigator.sendBeacon(base + '/beacon', 'saved state') ? 'queued' : 'refused';
  } catch (error) {
    beacon = 'refused: ' + error.name;
  }
  Promise.all([
    settle(image),
    settle(fetch(base + '/fetch')),
    settle(fetch(base.replace('http:', 'https:') + '/fetch')),
    settle(socket),
  ]).then(([image, fetched, secure, socket]) => done({ image, fetched, secure, socket, beacon }));
`;

// What the page may load: its own origin, data: and blob: addresses.
const STAYS_ALLOWED = `
  const done = arguments[arguments.length - 1];
  const image = new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img.naturalWidth);
    img.onerror = () => reject(new Error('data: image refused'));
    img.src = 'data:image/gif;base64,R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw==';
  });
  const blob = URL.createObjectURL(new Blob(['from a blob']));
  Promise.all([
    image,
    fetch('/').then((response) => response.status),
    fetch(blob).then((response) => response.text()),
  ]).then(([width, page, text]) => done({ width, page, text }), (error) => done(String(error)));
`;

describe('offline by construction', () => {
  let listener;
  let app;
  before(async () => {
    listener = await startListener();
  });
  after(async () => {
    await app?.quit();
    listener?.server.close();
  });

  it('never fetches a stored logo at another address', async () => {
    const logo = `http://127.0.0.1:${listener.port}/logo.png`;
    app = await launch({ state: { branding: { name: 'Acme Freight', color: '#2563eb', logo } } });
    await sleep(1000);
    assert.deepEqual(listener.received, []);
    assert.deepEqual(
      await app.driver.executeScript(() => {
        const image = document.getElementById('business-logo');
        return { src: image.getAttribute('src'), shown: image.style.display !== 'none' };
      }),
      { src: null, shown: false },
    );
  });

  it('refuses an image, fetch, a WebSocket and a beacon to a local listener', async () => {
    const outcome = await app.driver.executeAsyncScript(REACH_OUT, listener.port);
    await sleep(2000);
    assert.deepEqual(listener.received, [], 'the listener receives nothing');
    assert.deepEqual(
      { ...outcome, beacon: undefined },
      {
        image: 'refused: Error',
        fetched: 'refused: TypeError',
        secure: 'refused: TypeError',
        socket: 'refused: Error',
        beacon: undefined,
      },
    );
  });

  it('still loads from the page origin, data: and blob: addresses', async () => {
    assert.deepEqual(await app.driver.executeAsyncScript(STAYS_ALLOWED), { width: 1, page: 200, text: 'from a blob' });
  });
});
