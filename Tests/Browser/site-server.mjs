// Serves one folder over HTTP on an ephemeral loopback port, for the browser tests.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  // instantiateStreaming insists on this type; anything else costs a console warning.
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.ogg': 'audio/ogg',
  '.webmanifest': 'application/manifest+json',
};

// Maps a request path onto a file inside root, or null when it would leave root.
function fileFor(root, requestUrl) {
  const { pathname } = new URL(requestUrl, 'http://localhost');
  const relative = decodeURIComponent(pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(root, relative);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Resolves to { url, close, requests } once the server listens on loopback (an ephemeral port
// unless one is given). As a static host does, it lets the browser keep each file but ask again
// whether it changed (no-cache with a validator), and answers 304 when it did not. `requests`
// lists every answer: { path, status, bytes } with the body's length.
export async function serveDirectory(directory, port = 0) {
  const root = path.resolve(directory);
  const requests = [];
  const server = createServer(async (request, response) => {
    let file = fileFor(root, request.url);
    let info = file && (await stat(file).catch(() => null));
    const { pathname } = new URL(request.url, 'http://localhost');
    // A folder is its index.html, asked for with the trailing slash, as static hosts serve it.
    if (info?.isDirectory()) {
      if (!pathname.endsWith('/')) {
        requests.push({ path: pathname, status: 301, bytes: 0 });
        response.writeHead(301, { location: `${pathname}/` }).end();
        return;
      }
      file = path.join(file, 'index.html');
      info = await stat(file).catch(() => null);
    }
    if (!info?.isFile()) {
      requests.push({ path: pathname, status: 404, bytes: 0 });
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = { 'cache-control': 'no-cache', etag: tag, 'last-modified': info.mtime.toUTCString() };
    if (request.headers['if-none-match'] === tag) {
      requests.push({ path: pathname, status: 304, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    requests.push({ path: pathname, status: 200, bytes: info.size, file });
    response.writeHead(200, {
      ...headers,
      'content-type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
      'content-length': info.size,
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const listening = server.address().port;
  return {
    url: `http://127.0.0.1:${listening}/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections?.();
        server.close(() => resolve());
      }),
  };
}
