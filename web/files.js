// The web game's files, prepared by the page before the game starts (LexilinkFiles.prepare):
//
// - /data, the player's folder (preferences, saves), lives in the browser's IndexedDB. It is read
//   back before the game starts, and after every file the game writes in place there
//   (engine::Files::WriteTextAtomic tells Module.lexilinkFiles.persistData) the folder is copied
//   into IndexedDB: one copy at a time, one more after the last write. IDBFS puts a copy into a
//   single IndexedDB transaction, which the browser applies whole or not at all, so a tab closed
//   at any moment leaves each file as it was before a write or after it, never half.
// - /content, the game's content, is laid out from the build's list of the tree: every folder and
//   every file with its size is there at once, so that existence checks, sizes and folder listings
//   answer without a download, and a file's bytes are fetched (with the browser's ordinary HTTP
//   caching) the first time the game opens it. A language's folder is listed only when the game
//   first looks into it. What the first screens read is fetched before the game starts, with the
//   page's own progress bar; the other common pictures follow in the background.
'use strict';

(function (global) {
  const DATA = '/data';
  const CONTENT = '/content';
  const EIO = 29;
  const ENOENT = 44;

  function warn(text) { console.warn('[Files] ' + text); }

  // The bytes of a response text fetched as "x-user-defined": one character per byte.
  function bytesOfBinaryText(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  // A synchronous GET, for a file the game reads before it can go on. A window may not ask a
  // synchronous request for an ArrayBuffer, so there the bytes come as a text of one character
  // per byte; a worker gets the buffer itself.
  function fetchNow(url) {
    const request = new XMLHttpRequest();
    request.open('GET', url, false);
    const inWindow = typeof window !== 'undefined';
    if (inWindow) request.overrideMimeType('text/plain; charset=x-user-defined');
    else request.responseType = 'arraybuffer';
    try {
      request.send(null);
    } catch (error) {
      warn('Cannot fetch ' + url + ': ' + error);
      return null;
    }
    if (request.status < 200 || request.status >= 300) {
      warn('Cannot fetch ' + url + ': HTTP ' + request.status);
      return null;
    }
    return inWindow ? bytesOfBinaryText(request.responseText) : new Uint8Array(request.response);
  }

  async function fetchBytes(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error('HTTP ' + response.status);
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      if (onBytes) onBytes(value.length);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  class Files {
    constructor(Module, options) {
      this.Module = Module;
      this.FS = Module.FS;
      this.contentUrl = options.contentUrl || 'content/';
      this.manifestUrl = options.manifestUrl || 'content-manifest/manifest.json';
      this.manifestBase = new URL('.', new URL(this.manifestUrl, document.baseURI)).href;
      this.onProgress = options.onProgress || (() => {});
      this.dataKept = false;
      this.syncing = false;
      this.syncAgain = false;
      this.failedSyncs = 0;
      this.lastStamp = 0;
      this.fetchedBytes = 0;
      this.fetchedFiles = 0;
      this.languagesListed = [];
    }

    // ---- the player's folder ----

    async mountData() {
      const FS = this.FS;
      FS.mkdirTree(DATA);
      const IDBFS = this.Module.IDBFS || (FS.filesystems && FS.filesystems.IDBFS);
      if (!IDBFS || typeof indexedDB === 'undefined') {
        warn('This browser keeps no storage for the page: progress lasts until the tab is closed');
        return;
      }
      try {
        FS.mount(IDBFS, {}, DATA);
        await new Promise((resolve, reject) => FS.syncfs(true, (error) => (error ? reject(error) : resolve())));
        this.dataKept = true;
      } catch (error) {
        // Private windows and full disks refuse IndexedDB: the game still plays, from scratch.
        warn('The stored progress cannot be read (' + error + '); playing without it');
        try { FS.unmount(DATA); } catch (e) { /* never mounted */ }
        FS.mkdirTree(DATA);
      }
    }

    // Called after each completed write of a file in the player's folder.
    persistData(path) {
      if (!this.dataKept) return;
      if (path) {
        // IDBFS copies a file whose time differs from the stored copy's; two writes within one
        // millisecond would otherwise look alike.
        const stamp = Math.max(Date.now(), this.lastStamp + 1);
        this.lastStamp = stamp;
        try { this.FS.utime(path, stamp, stamp); } catch (e) { /* removed meanwhile: the copy removes it too */ }
      }
      if (this.syncing) {
        this.syncAgain = true;
        return;
      }
      this.syncing = true;
      this.syncAgain = false;
      this.FS.syncfs(false, (error) => {
        this.syncing = false;
        if (error) {
          // A write that renames its temporary file while the copy waits for IndexedDB fails the
          // copy on the vanished name (each file already stored stays whole); the next copy sees
          // the rename, so only a copy that keeps failing is worth a warning.
          if (++this.failedSyncs <= 3) this.syncAgain = true;
          else warn('Saving to the browser storage failed ' + this.failedSyncs + ' times in a row: ' + error);
        } else {
          this.failedSyncs = 0;
        }
        if (this.syncAgain) this.persistData();
        else if (this.onSynced) this.onSynced();
      });
    }

    // Resolves once every write so far is in IndexedDB.
    whenPersisted() {
      return new Promise((resolve) => {
        if (!this.syncing && !this.syncAgain) return resolve();
        const previous = this.onSynced;
        this.onSynced = () => { this.onSynced = previous; if (previous) previous(); resolve(); };
      });
    }

    // ---- the content tree ----

    contentFileUrl(relative) {
      return this.contentUrl + relative.split('/').map(encodeURIComponent).join('/');
    }

    // A file of the listed size whose bytes come on first open.
    addLazyFile(parentPath, name, size, relative) {
      const FS = this.FS;
      const node = FS.createFile(parentPath, name, {}, true, false);
      node.usedBytes = size;
      node.lexilinkSize = size;
      node.contents = null;
      node.lexilinkRelative = relative;
      const fileOps = node.stream_ops;
      const files = this;
      node.stream_ops = Object.assign({}, fileOps, {
        open(stream) {
          if (node.contents !== null) return;
          if (node.lexilinkBundle) {
            const bundle = node.lexilinkBundle;
            node.lexilinkBundle = null;
            if (files.fillFromBundle(bundle) && node.contents !== null) return;
          }
          const bytes = fetchNow(files.contentFileUrl(relative));
          if (!bytes) {
            FS.closeStream(stream.fd);
            throw new FS.ErrnoError(EIO);
          }
          files.fill(node, bytes);
        },
      });
      node.lexilinkFileOps = fileOps;
    }

    fill(node, bytes) {
      if (node.contents !== null) return;
      node.contents = bytes;
      node.usedBytes = bytes.length;
      node.stream_ops = node.lexilinkFileOps;
      this.fetchedBytes += bytes.length;
      this.fetchedFiles += 1;
    }

    addTree(path, tree, relative) {
      const FS = this.FS;
      for (const name of Object.keys(tree)) {
        if (name === '/bundle') continue;
        const value = tree[name];
        const childPath = path + '/' + name;
        const childRelative = relative ? relative + '/' + name : name;
        if (typeof value === 'number') {
          this.addLazyFile(path, name, value, childRelative);
        } else if (typeof value === 'string') {
          FS.mkdir(childPath);
          this.makeLazyFolder(childPath, value);
        } else {
          FS.mkdir(childPath);
          this.addTree(childPath, value, childRelative);
        }
      }
      const bundle = tree['/bundle'];
      if (bundle && Array.isArray(bundle.order)) {
        const shared = { url: new URL(bundle.url, this.manifestBase).href, folder: path, order: bundle.order };
        for (const name of bundle.order) {
          const node = this.nodeOf(relative ? relative + '/' + name : name);
          if (node) node.lexilinkBundle = shared;
        }
      }
    }

    // Fills every file of a bundled folder from one request; false when the bundle does not
    // match the list (a newer content than the list), and the file is then fetched alone.
    fillFromBundle(bundle) {
      let nodes;
      try {
        const folder = this.FS.lookupPath(bundle.folder).node;
        nodes = bundle.order.map((name) => this.FS.lookupNode(folder, name));
      } catch (error) {
        warn('The bundle ' + bundle.url + ' names files the list does not have');
        return false;
      }
      const bytes = fetchNow(bundle.url);
      if (!bytes) return false;
      const total = nodes.reduce((sum, node) => sum + node.lexilinkSize, 0);
      if (total !== bytes.length) {
        warn('The bundle ' + bundle.url + ' does not match the content list');
        for (const node of nodes) node.lexilinkBundle = null;
        return false;
      }
      let at = 0;
      for (const node of nodes) {
        const end = at + node.lexilinkSize;
        if (node.contents === null) this.fill(node, bytes.slice(at, end));
        node.lexilinkBundle = null;
        at = end;
      }
      return true;
    }

    // A folder whose own list is fetched the first time anything in it is looked up or listed.
    makeLazyFolder(path, listUrl) {
      const FS = this.FS;
      const node = FS.lookupPath(path).node;
      const folderOps = node.node_ops;
      const files = this;
      const listNow = () => {
        const bytes = fetchNow(new URL(listUrl, files.manifestBase).href);
        if (!bytes) return false;
        let tree;
        try {
          tree = JSON.parse(new TextDecoder().decode(bytes));
        } catch (error) {
          warn('The list of ' + path + ' is broken: ' + error);
          return false;
        }
        files.listFolder(node, path, tree);
        return true;
      };
      node.node_ops = Object.assign({}, folderOps, {
        lookup(parent, name) {
          if (!listNow()) throw new FS.ErrnoError(ENOENT);
          return FS.lookupNode(parent, name);
        },
        readdir(folder) {
          listNow();
          return node.node_ops.readdir(folder);
        },
      });
      node.lexilinkFolderOps = folderOps;
    }

    listFolder(node, path, tree) {
      const folderOps = node.lexilinkFolderOps;
      if (!folderOps || node.node_ops === folderOps) return;
      // Back to an ordinary folder first: adding the entries looks names up in it.
      node.node_ops = folderOps;
      this.addTree(path, tree, path.slice(CONTENT.length + 1));
      this.languagesListed.push(path.slice(CONTENT.length + 1));
    }

    nodeOf(relative) {
      try {
        return this.FS.lookupPath(CONTENT + '/' + relative).node;
      } catch (error) {
        return null;
      }
    }

    // Fetches the files into their places; the game is not waiting for them.
    async fetchAll(relatives, concurrency, onBytes) {
      const queue = relatives.slice();
      const worker = async () => {
        while (queue.length) {
          const relative = queue.shift();
          const node = this.nodeOf(relative);
          if (!node || node.contents !== null) continue;
          try {
            const bytes = await fetchBytes(this.contentFileUrl(relative), onBytes);
            this.fill(node, bytes);
          } catch (error) {
            // The game fetches it again when it reads it, and reports it then if it still fails.
            warn('Cannot fetch ' + relative + ' ahead: ' + error);
          }
        }
      };
      await Promise.all(Array.from({ length: concurrency }, worker));
    }

    storedLanguageFolder(manifest) {
      let prefs;
      try {
        prefs = JSON.parse(new TextDecoder().decode(this.FS.readFile(DATA + '/prefs.json')));
      } catch (error) {
        return null;  // the first start, or a broken file the game itself reports and mends
      }
      const code = prefs && typeof prefs.Language === 'string' ? prefs.Language : null;
      const folders = manifest.languages || {};
      if (!code || !Object.prototype.hasOwnProperty.call(folders, code)) return null;
      return typeof folders[code] === 'string' ? folders[code] : null;
    }

    async prepare() {
      await this.mountData();
      const FS = this.FS;
      const response = await fetch(this.manifestUrl);
      if (!response.ok) throw new Error('the content list ' + this.manifestUrl + ' answered HTTP ' + response.status);
      const manifest = await response.json();
      FS.mkdirTree(CONTENT);
      this.addTree(CONTENT, manifest.tree, '');

      const first = (manifest.first || []).slice();
      // The rest of the common pictures, and the stored language's larger files, come while the
      // player reads the first screens.
      const later = (manifest.later || []).slice();
      const folder = this.storedLanguageFolder(manifest);
      if (folder) {
        // The stored language's game scene opens next: its list and first files come now too.
        const languagePath = CONTENT + '/languages/' + folder;
        try {
          const listUrl = manifest.tree.languages[folder];
          const tree = await (await fetch(new URL(listUrl, this.manifestBase).href)).json();
          // Looked up from its parent, which is listed: the folder itself is not looked into.
          const node = FS.lookupNode(FS.lookupPath(CONTENT + '/languages').node, folder);
          this.listFolder(node, languagePath, tree);
        } catch (error) {
          warn('Cannot list the stored language ahead: ' + error);
        }
        for (const name of manifest.languageFirst || []) first.push('languages/' + folder + '/' + name);
        for (const name of manifest.languageLater || []) later.push('languages/' + folder + '/' + name);
      }

      const sizeOf = (relative) => {
        const node = this.nodeOf(relative);
        return node && node.contents === null ? node.usedBytes : 0;
      };
      const total = first.reduce((sum, relative) => sum + sizeOf(relative), 0);
      let loaded = 0;
      this.onProgress(0, total);
      await this.fetchAll(first, 6, (bytes) => {
        loaded += bytes;
        this.onProgress(Math.min(loaded, total), total);
      });
      this.onProgress(total, total);
      this.installPageHooks();
      setTimeout(() => this.fetchAll(later, 2), 0);
    }

    installPageHooks() {
      // A tab put away or closed copies what is not copied yet; the game's own pause saves come
      // through persistData as they are written.
      const flush = () => this.persistData();
      addEventListener('pagehide', flush);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') flush();
      });
    }
  }

  global.LexilinkFiles = {
    DATA,
    CONTENT,
    // Lays out /data and /content for the module (its FS and IDBFS exported) before its main
    // runs; resolves once the first screens' files are in place. options: contentUrl,
    // manifestUrl, onProgress(loadedBytes, totalBytes).
    async prepare(Module, options) {
      const files = new Files(Module, options || {});
      Module.lexilinkFiles = files;
      await files.prepare();
      return files;
    },
  };
})(typeof self !== 'undefined' ? self : this);

// The page's loader (loader.js) runs this before the game's main, its share of the progress bar
// the first screens' files.
if (typeof LexilinkPage !== 'undefined') {
  LexilinkPage.addStartStep('content', (module, progress) => LexilinkFiles.prepare(module, {
    onProgress(loaded, total) {
      const megabytes = (bytes) => (bytes / 1048576).toFixed(1);
      progress(total > 0 ? loaded / total : 1,
               'Loading pictures and sounds… ' + megabytes(loaded) + ' of ' + megabytes(total) + ' MB');
    },
  }), 1);
}
