// The page's side of the game, run before the program starts (see web/FORMAT.md):
// - the command line comes from the page address: ?seed=1&clock=1700000000&open=Food/food_001
//   becomes --seed 1 --clock 1700000000 --open Food/food_001, a key without a value is a flag
//   (?headless, ?dev, ?print-prefs), and script=LINES is the automation script itself, its
//   lines separated by line breaks or by ";";
// - the data folder lives in the browser's IndexedDB: loaded before the program starts,
//   written back after every frame that changed it and before the program ends;
// - the console hears "pixelcolor: first frame" once, and "pixelcolor: exit CODE" when the
//   program is over and its data folder is saved (or 1 at once when another page of the game
//   already plays on that folder);
// - the browser's back is the game's back key, and the game's quit hands the player back to
//   the browser; the share sheet, the photo picker and persistent storage are the browser's.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const kDataRoot = '/data';
  const params = new URLSearchParams(location.search);
  const args = ['--assets', '/assets'];
  let dataName = null;
  let script = null;
  // (forEach: emscripten's optimiser mangles a destructuring for-of)
  params.forEach((value, key) => {
    if (key === 'script') {
      script = value.split(/\n|;/).map((line) => line.trim()).join('\n') + '\n';
      args.push('--script', '/tmp/script.txt');
    } else if (key === 'data-dir') {
      dataName = value;
    } else {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
  });
  // Anyone can send a link, so a script in it never plays on the player's own progress: it
  // gets a folder of its own inside the stored one. Only a plain name is taken ("." or ".."
  // would lead back to the player's folder or out of the stored one).
  if (dataName !== null && !/^[A-Za-z0-9_-]+$/.test(dataName)) {
    console.error('pixelcolor: data-dir ignored, it must be a plain name (letters, digits, "-", "_"): ' + dataName);
    dataName = null;
  }
  if (script !== null && dataName === null) dataName = 'script';
  const dataDir = dataName === null ? kDataRoot : kDataRoot + '/' + dataName;
  args.push('--data-dir', dataDir);
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  let refused = null;  // why the game does not start in this page, once that is known
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && progress) progress.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    if (status) status.textContent = refused || (text ? '正在加载…' : '');
  };

  // --- the assets the start-up screen does without (rest.data, web/FORMAT.md): fetched once
  // it shows, and until they are in the game holds still on it. A start that skips it (a
  // picture opened from the address) waits for them before the program starts.
  // The page downloads the pack itself and hands it to the pack's loader, whose own download
  // only throws where nobody catches it: a failed one is the player's to see, and to retry.
  let restIn = false;
  const located = (name) => (Module.locateFile ? Module.locateFile(name, '') : name);
  function restFailed(what) {
    console.error('pixelcolor: cannot load the rest of the assets (' + what + ')');
    if (loading) loading.classList.remove('gone');
    if (status) status.textContent = '加载失败，请检查网络后重试';
    const retry = document.getElementById('retry');
    if (retry) {
      retry.hidden = false;
      retry.onclick = () => location.reload();
    }
  }
  function fetchRest(then = () => {}) {
    const pack = located('rest.data');
    fetch(pack).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then((data) => {
      // (asked for once, as the loader runs: the loader keeps what it needs)
      Module.getPreloadedPackage = (name) => {
        if (name !== pack) return null;
        const given = data;
        data = null;
        return given;
      };
      const script = document.createElement('script');
      script.onload = then;
      script.onerror = () => restFailed('rest.js');
      script.src = located('rest.js');
      document.body.appendChild(script);
    }).catch((error) => restFailed('rest.data: ' + error.message));
  }
  Module.gameHeld = () => !restIn;
  const restFirst = params.has('open') || params.has('open-file');

  // --- the data folder, kept in IndexedDB
  let dirty = false;
  let exited = false;
  let saving = null;
  let saveAgain = false;

  function save() {
    dirty = false;
    if (saving) {
      saveAgain = true;
      return saving;
    }
    saving = new Promise((resolve) => FS.syncfs(false, (error) => {
      if (error) console.error('pixelcolor: cannot save the data folder: ' + error);
      resolve();
    })).then(() => {
      saving = null;
      if (saveAgain) {
        saveAgain = false;
        return save();
      }
    });
    return saving;
  }

  function insideData(path) {
    return typeof path === 'string' && (path === kDataRoot || path.startsWith(kDataRoot + '/'));
  }

  // Every change to the folder passes through one of these; the frame that made it saves it.
  function watchWrites() {
    const pathOf = {
      write: (stream) => stream && stream.path,
      truncate: (target) => (typeof target === 'string' ? target : FS.getPath(target)),
    };
    for (const name of ['write', 'truncate', 'unlink', 'rename', 'mkdir', 'rmdir', 'symlink']) {
      const original = FS[name];
      FS[name] = function (first, second) {
        const result = original.apply(this, arguments);
        const path = pathOf[name] ? pathOf[name](first) : first;
        if (insideData(path) || (name === 'rename' && insideData(second))) dirty = true;
        return result;
      };
    }
  }

  // One page at a time plays on a data folder, as one copy of the desktop game does: a second
  // tab would keep a copy of its own and overwrite the first one's progress when it saves.
  // The lock is the page's for as long as it lives; without the Web Locks API, as before.
  function holdDataFolder() {
    if (!navigator.locks || params.has('print-prefs')) return;  // (inspecting the store changes nothing)
    addRunDependency('data-lock');
    navigator.locks.request('pixelcolor ' + dataDir, { ifAvailable: true }, (lock) => {
      if (!lock) {
        refused = '游戏已在另一个标签页中打开';
        Module.setStatus('');
        console.error('pixelcolor: ' + dataDir + ' is in use by another page of the game');
        console.log('pixelcolor: exit 1');
        return undefined;  // the program never starts here
      }
      removeRunDependency('data-lock');
      return new Promise(() => {});
    });
  }

  Module.preRun = [].concat(Module.preRun || [], () => {
    // (the pack's loader says it is done through this)
    const remove = Module.removeRunDependency;
    Module.removeRunDependency = (id) => {
      remove(id);
      if (id === 'datafile_rest.data') restIn = true;
    };
    if (!restFirst) return;
    // Held until the loader has run: it then waits for its data before the program starts.
    addRunDependency('pixelcolor-rest');
    fetchRest(() => removeRunDependency('pixelcolor-rest'));
  }, holdDataFolder, () => {
    FS.mkdir(kDataRoot);
    FS.mount(IDBFS, {}, kDataRoot);
    if (script !== null) FS.writeFile('/tmp/script.txt', script);
    addRunDependency('data-folder');
    FS.syncfs(true, (error) => {
      if (error) console.error('pixelcolor: cannot load the data folder: ' + error);
      watchWrites();
      removeRunDependency('data-folder');
    });
  });

  // --- the page around the game, once it plays
  const toast = (text) => ccall('pixelcolor_toast', null, ['string'], [text]);

  // A history entry of the game's own: the browser's back (a phone's back gesture) returns
  // to the page without the entry, which is the game's back key; the entry is laid again.
  let leaving = false;
  function holdBackKey() {
    history.pushState({ pixelcolor: 'game' }, '');
    window.addEventListener('popstate', () => {
      if (leaving || exited) return;
      Module._pixelcolor_back();
      history.pushState({ pixelcolor: 'game' }, '');
    });
  }
  // The game asked to quit: the browser goes back to where the player came from, past the
  // game's entry. With nothing before the page (an installed app opened from the home
  // screen), the browser stays, and so does the game, on its home screen.
  Module.leavePage = () => {
    leaving = true;
    save().then(() => {
      console.log('pixelcolor: the game asked to quit, the page goes back');
      history.go(-2);
      setTimeout(() => { leaving = false; }, 1000);
    });
  };

  // A share is the browser's share sheet with the file, where the browser shares files;
  // otherwise the file is offered as a download. A toast says which.
  const kTypes = { jpg: 'image/jpeg', jpeg: 'image/jpeg', png: 'image/png', gif: 'image/gif' };
  Module.shareFile = (path) => {
    const name = path.split('/').pop();
    const file = new File([FS.readFile(path)], name, { type: kTypes[name.split('.').pop().toLowerCase()] || 'application/octet-stream' });
    const download = () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      toast('已下载：' + name);
    };
    if (!navigator.canShare || !navigator.canShare({ files: [file] })) {
      download();
      return;
    }
    navigator.share({ files: [file], title: '像素涂色' }).then(() => toast('已分享'), (error) => {
      if (error && error.name === 'AbortError') return;  // the player closed the sheet
      console.error('pixelcolor: the share sheet failed (' + error + '), the file is downloaded');
      download();
    });
  };

  // The album: the chosen photo is copied into the page's memory and handed to the game as
  // a dropped photo is on the desktop, which refuses what is not a picture it can read.
  const kLargestPhoto = 40 << 20;
  let pickedCount = 0;
  Module.pickPhoto = () => {
    const input = document.getElementById('album');
    input.value = '';
    input.onchange = () => {
      const photo = input.files && input.files[0];
      if (!photo) return;
      if (photo.size > kLargestPhoto) {
        console.error('pixelcolor: the photo is too large to take: ' + photo.size + ' bytes');
        toast('这张照片太大了');
        return;
      }
      photo.arrayBuffer().then((bytes) => {
        try { FS.mkdir('/tmp/album'); } catch (e) { /* already there */ }
        // (the player's file name is not trusted with the page's file system)
        const path = '/tmp/album/photo-' + (++pickedCount) + '.' + (/\.(png|jpe?g)$/i.exec(photo.name) || ['', 'img'])[1].toLowerCase();
        FS.writeFile(path, new Uint8Array(bytes));
        ccall('pixelcolor_photo_picked', null, ['string'], [path]);
      }, (error) => console.error('pixelcolor: cannot read the photo: ' + error));
    };
    input.click();
  };

  function askForLastingStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then((granted) => console.log('pixelcolor: lasting storage ' + (granted ? 'granted' : 'not granted')));
  }

  // The game's files are kept for playing offline once the page has been played.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !self.PIXELCOLOR_FILES) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.error('pixelcolor: no offline copy: ' + error));
  }

  // The bands beside the game's screen (the page letterboxes it) take the colours at its
  // edges, so a phone shows one screen: the backdrop of home or board, a dialog's dimming.
  // (read right after a frame is drawn, while the canvas still holds it: a frame the game
  // did not draw, as a still screen is not, leaves nothing to read)
  const kFramesPerLook = 15;
  let framesToLook = 0;
  function matchBands() {
    const gl = Module.ctx;
    if (!gl || typeof gl.readPixels !== 'function') return;
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const tall = innerHeight * 9 > innerWidth * 16;  // bands above and below, else at the sides
    const at = tall ? [[w >> 1, h - 2], [w >> 1, 1]] : [[1, h >> 1], [w - 2, h >> 1]];
    const pixel = new Uint8Array(4);
    const colours = at.map(([x, y]) => {
      gl.readPixels(x, y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      return `rgb(${pixel[0]}, ${pixel[1]}, ${pixel[2]})`;
    });
    document.body.style.background = `linear-gradient(${tall ? 'to bottom' : 'to right'}, ${colours[0]} 50%, ${colours[1]} 50%)`;
  }

  let firstFrame = true;
  Module.postMainLoop = () => {
    // A look that falls due on a frame the game did not draw waits for the next drawn one.
    const drawn = !Module.frameKept;
    Module.frameKept = false;
    if (drawn && framesToLook <= 0) {
      framesToLook = kFramesPerLook;
      matchBands();
    }
    --framesToLook;
    if (firstFrame) {
      firstFrame = false;
      if (loading) loading.classList.add('gone');
      console.log('pixelcolor: first frame ' + Math.round(performance.now()) + ' ms');
      if (!restFirst) fetchRest();
      holdBackKey();
      askForLastingStorage();
      keepForOffline();
    }
    if (dirty) save();
  };
  const saveIfDirty = () => { if (dirty) save(); };
  document.addEventListener('visibilitychange', saveIfDirty);
  window.addEventListener('pagehide', saveIfDirty);

  // The runtime may report its end more than once (the loop's exit, then the runtime's).
  Module.onExit = (code) => {
    if (exited) return;
    exited = true;
    save().then(() => console.log('pixelcolor: exit ' + code));
  };
})();
