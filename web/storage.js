// The preference folder on browser storage (IndexedDB). It is mounted and read in before main runs, so
// the game record loads from it; after each save the game calls persist(). A browser that refuses the
// store (private windows, a full quota, no IndexedDB) leaves the game playing without saving: that is
// logged and shown once on the page.
Module.rbStorage = {
  folder: '/prefs',
  mounted: false,
  refused: null,
  saves: 0,
  busy: false,
  again: false,

  refuse: function (reason) {
    if (this.refused) return;
    this.refused = String(reason || 'unknown reason');
    console.warn('Browser storage refused (' + this.refused + '): progress will not be kept');
    if (Module.rbShowNote) Module.rbShowNote('Progress cannot be saved in this browser; the game plays on.');
  },

  // One write-back at a time; saves that come meanwhile are written by one more round.
  persist: function () {
    var store = this;
    if (store.refused || !store.mounted) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (error) {
      store.busy = false;
      if (error) {
        store.refuse(error && error.message ? error.message : error);
        return;
      }
      store.saves++;
      if (store.again) {
        store.again = false;
        store.persist();
      }
    });
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var store = Module.rbStorage;
  // Asked for before mounting: the file system aborts the whole program when IndexedDB is missing.
  var database = null;
  try {
    database = typeof indexedDB !== 'undefined' ? indexedDB : null;
  } catch (error) {
    database = null;
  }
  if (!database) {
    store.refuse('this browser offers no IndexedDB');
    return;
  }
  try {
    FS.mkdir(store.folder);
    FS.mount(IDBFS, {}, store.folder);
  } catch (error) {
    store.refuse(error && error.message ? error.message : error);
    return;
  }
  addRunDependency('rb-prefs');
  var done = false;
  var finish = function (error) {
    if (done) return;
    done = true;
    if (error) store.refuse(error && error.message ? error.message : error);
    else store.mounted = true;
    removeRunDependency('rb-prefs');
  };
  // A browser that never answers must not keep the game from starting.
  setTimeout(function () { finish('no answer from IndexedDB'); }, 3000);
  try {
    FS.syncfs(true, finish);
  } catch (error) {
    finish(error && error.message ? error.message : error);
  }
});
