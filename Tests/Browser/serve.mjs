// node serve.mjs DIR [PORT]: serves the built site on loopback until interrupted, printing the
// address to open (scripts/play --web).
import { serveDirectory } from './site-server.mjs';

const [directory, port] = process.argv.slice(2);
if (!directory) {
  console.error('usage: node serve.mjs DIR [PORT]');
  process.exit(2);
}
const site = await serveDirectory(directory, Number(port ?? 0));
console.log(`rollover: serving ${directory} at ${site.url} (Ctrl+C stops)`);
process.on('SIGINT', () => site.close().then(() => process.exit(0)));
