// The page's side of the game, run before the program starts (see web/FORMAT.md):
// - the command line comes from the page address: ?seed=1&clock=1700000000&open=Food/food_001
//   becomes --seed 1 --clock 1700000000 --open Food/food_001, a key without a value is a flag
//   (?headless, ?dev, ?print-prefs), and script=LINES is the automation script itself, its
//   lines separated by line breaks or by ";";
// - the data folder lives in the browser's IndexedDB: loaded before the program starts,
//   written back after every frame that changed it and before the program ends;
// - the console hears "pixelcolor: first frame" once, and "pixelcolor: exit CODE" when the
//   program is over and its data folder is saved (or 1 at once when another page of the game
//   already plays on that folder).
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

  // --- the data folder, kept in IndexedDB
  let dirty = false;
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

  Module.preRun = [].concat(Module.preRun || [], holdDataFolder, () => {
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

  let firstFrame = true;
  Module.postMainLoop = () => {
    if (firstFrame) {
      firstFrame = false;
      if (loading) loading.classList.add('gone');
      console.log('pixelcolor: first frame ' + Math.round(performance.now()) + ' ms');
    }
    if (dirty) save();
  };
  const saveIfDirty = () => { if (dirty) save(); };
  document.addEventListener('visibilitychange', saveIfDirty);
  window.addEventListener('pagehide', saveIfDirty);

  // The runtime may report its end more than once (the loop's exit, then the runtime's).
  let exited = false;
  Module.onExit = (code) => {
    if (exited) return;
    exited = true;
    save().then(() => console.log('pixelcolor: exit ' + code));
  };
})();
