// A reward server for the browser's tests, on 127.0.0.1 at a free port: HTTPS with a
// certificate made for the run, or plain http; with or without the header that lets a page
// of another site read its replies (Access-Control-Allow-Origin). It answers
//   /json           200 application/json, a JSON string holding <base>/reward/json
//   /goto?ADDRESS   302 to ADDRESS
//   /reward/...     200 text/plain, the reward itself
// and keeps every path asked for, in order, in `requests`.
import { execFileSync } from 'node:child_process';
import { createHash, createPublicKey } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createServer as createHttpServer } from 'node:http';
import { createServer as createHttpsServer } from 'node:https';
import { join } from 'node:path';

// A certificate of 127.0.0.1 made by openssl in `folder`, with the hash Chromium is told to
// trust it by (see launch's `trust`).
export function makeCertificate(folder) {
  const keyFile = join(folder, 'key.pem'), certFile = join(folder, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', keyFile, '-out', certFile, '-days', '2', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'],
  { stdio: 'ignore' });
  const key = readFileSync(keyFile);
  const publicKey = createPublicKey(key).export({ type: 'spki', format: 'der' });
  return { key, cert: readFileSync(certFile), spki: createHash('sha256').update(publicKey).digest('base64') };
}

// Over HTTPS with `certificate`, or plain http without one; resolves to { base, requests, close }.
export function rewardServer({ certificate, allowPage }) {
  const requests = [];
  let base;
  const answer = (request, response) => {
    requests.push(request.url);
    const headers = allowPage ? { 'Access-Control-Allow-Origin': '*' } : {};
    const [path, query] = request.url.split(/\?(.*)/s);
    if (path === '/json') {
      response.writeHead(200, { ...headers, 'Content-Type': 'application/json; charset=utf-8' })
        .end(JSON.stringify(base + '/reward/json'));
    } else if (path === '/goto') {
      response.writeHead(302, { ...headers, Location: query }).end();
    } else if (path.startsWith('/reward/')) {
      response.writeHead(200, { ...headers, 'Content-Type': 'text/plain' }).end('your reward');
    } else {
      response.writeHead(404, headers).end('not here');
    }
  };
  const server = certificate ? createHttpsServer({ key: certificate.key, cert: certificate.cert }, answer)
    : createHttpServer(answer);
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      base = `${certificate ? 'https' : 'http'}://127.0.0.1:${server.address().port}`;
      resolve({ base, requests, close: () => { server.closeAllConnections(); server.close(); } });
    });
  });
}
