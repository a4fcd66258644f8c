// Writes the page's service worker from its template: the files it keeps for offline use, and a
// cache name from a hash of their names and bytes (the same files give the same worker: a
// rebuild is reproducible, and any changed byte gives a new cache). Run at build time:
//   node service_worker.mjs TEMPLATE OUTPUT FOLDER FILE...   (FILEs relative to FOLDER)
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export async function writeServiceWorker(templatePath, outputPath, folder, files) {
    const hash = createHash('sha256');
    for (const file of files) {
        const bytes = await readFile(join(folder, file));
        hash.update(`${file}\0${bytes.length}\0`).update(bytes);
    }
    const worker = (await readFile(templatePath, 'utf8'))
        .replace('@CACHE_NAME@', `quibel-${hash.digest('hex').slice(0, 16)}`)
        .replace('@FILES@', JSON.stringify(files));
    await writeFile(outputPath, worker);
}

// The files a worker written so keeps.
export function filesOf(worker) {
    return JSON.parse(/const files = (\[[^\]]*\]);/.exec(worker)[1]);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [templatePath, outputPath, folder, ...files] = process.argv.slice(2);
    if (files.length === 0) {
        console.error('usage: service_worker.mjs TEMPLATE OUTPUT FOLDER FILE...');
        process.exit(2);
    }
    await writeServiceWorker(templatePath, outputPath, folder, files);
}
