// The browser page: a start view, and a calculator per check built from the
// check's description as the module gives it. Nothing here names a check, a
// control or a caption: every text shown comes from describe(), run(),
// report(), openInputs() or is one of the page's own commands.
'use strict';

(function () {
  let api = null;
  // What the start view shows: the version, the program's texts and each
  // check's name and title; the checks' whole descriptions come from the
  // module when a calculator opens.
  let desc = null;
  // The program's texts: the boxes' titles and buttons, as the windows word them.
  let T = {};
  // What the header dialog was last given, for every report of this visit.
  const header = { project: '', lift: '', designer: '', checker: '', approver: '' };

  // ---- small helpers ----

  function el(tag, attrs, ...children) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attrs || {})) {
      if (value === null || value === undefined || value === false) continue;
      if (key === 'class') node.className = value;
      else if (key === 'text') node.textContent = value;
      else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
      else node.setAttribute(key, value === true ? '' : value);
    }
    for (const child of children) if (child) node.append(child);
    return node;
  }

  function today() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = el('a', { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // ---- the Word file ----

  // A picture part drawn as the PNG the Word file holds: its SVG on a
  // canvas of the part's pixels.
  function pngOf(part) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = part.width;
        canvas.height = part.height;
        const g = canvas.getContext('2d');
        g.fillStyle = '#fff';
        g.fillRect(0, 0, part.width, part.height);
        g.drawImage(image, 0, 0, part.width, part.height);
        canvas.toBlob((blob) => {
          if (!blob) reject(new Error('no picture'));
          else blob.arrayBuffer().then((b) => resolve(new Uint8Array(b)), reject);
        }, 'image/png');
      };
      image.onerror = () => reject(new Error('no picture'));
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(part.svg);
    });
  }

  // JSZip, which the page holds as text: run the first time it is needed.
  function zipLibrary() {
    if (!window.JSZip) {
      const node = document.getElementById('varnock-zip');
      if (node) new Function(node.textContent)();
    }
    return window.JSZip;
  }

  // The parts of a Word file as api.word() and api.liftWord() give them,
  // packed by JSZip in their order and offered as `fileName`. A picture is
  // stored as it is, as the desktop's are.
  async function wordDownload(parts, fileName) {
    const JSZip = zipLibrary();
    const zip = new JSZip();
    for (const part of parts) {
      const options = { createFolders: false };
      let data = part.text;
      if (part.svg !== undefined) {
        data = await pngOf(part);
        options.compression = 'STORE';
      } else if (part.base64 !== undefined) {
        data = part.base64;
        options.base64 = true;
      }
      zip.file(part.name, data, options);
    }
    const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
    download(fileName, bytes, 'application/vnd.openxmlformats-officedocument.wordprocessingml.document');
  }
  window.varnockWordDownload = wordDownload;

  // A text entered from the keyboard, or given the focus by the page, is
  // selected whole, so that what is typed replaces it, as in the windows; a
  // click or a touch places the caret instead.
  function selectWhole(node) {
    if (node && node.tagName === 'INPUT' && node.type === 'text') node.select();
  }

  function focusWhole(node) {
    if (!node) return;
    node.focus();
    selectWhole(node);
  }

  let pointed = null;
  document.addEventListener('pointerdown', (e) => { pointed = e.target; }, true);
  document.addEventListener('focusin', (e) => {
    const byPointer = pointed && (pointed === e.target || (pointed.control || null) === e.target);
    pointed = null;
    if (!byPointer) selectWhole(e.target);
  });

  function show(view) {
    for (const v of document.querySelectorAll('main > .view')) v.hidden = v !== view;
    window.scrollTo(0, 0);
  }


  // ---- modal dialogs ----

  // A modal box: a title, a body, buttons. Tab stays inside it; Escape
  // answers as the last button (取消, or 确定 where it is the only one).
  // A box whose body holds a .modal-text has it as its description, read
  // out with its title.
  function modal(title, body, buttons, focusFirst) {
    return new Promise((resolve) => {
      const previous = document.activeElement;
      const shade = el('div', { class: 'shade' });
      const titleId = 'modal-title-' + Math.random().toString(36).slice(2);
      const text = body.querySelector('.modal-text');
      if (text && !text.id) text.id = titleId + '-text';
      const box = el('div', { class: 'modal', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': titleId,
        'aria-describedby': text ? text.id : null });
      const bar = el('div', { class: 'modal-title', id: titleId, text: title });
      const row = el('div', { class: 'modal-buttons' });
      const close = (answer) => {
        shade.remove();
        document.removeEventListener('keydown', onKey, true);
        resolve({ answer, previous });
      };
      const made = buttons.map((b) =>
        el('button', { type: 'button', class: 'command', text: b.text, onclick: () => close(b.answer) }));
      row.append(...made);
      box.append(bar, body, row);
      shade.append(box);
      const onKey = (e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          close(buttons[buttons.length - 1].answer);
        } else if (e.key === 'Tab') {
          const stops = [...box.querySelectorAll('button, input, select')].filter((n) => !n.disabled);
          const at = stops.indexOf(document.activeElement);
          const next = (at + (e.shiftKey ? -1 : 1) + stops.length) % stops.length;
          e.preventDefault();
          focusWhole(stops[next]);
        }
      };
      document.addEventListener('keydown', onKey, true);
      document.body.append(shade);
      focusWhole(focusFirst || made[0]);
      box.closeWith = close;
    });
  }

  function message(title, text) {
    const body = el('div', { class: 'modal-body' }, el('span', { class: 'modal-icon', 'aria-hidden': 'true', text: '!' }),
      el('p', { class: 'modal-text', text }));
    return modal(title, body, [{ text: T.ok, answer: true }]);
  }

  // ---- the start view ----

  let startPhoto = null;

  function buildStart() {
    const view = document.getElementById('start');
    view.replaceChildren();
    const program = desc.program || {};
    view.append(el('h1', { class: 'program-title' }, el('span', { text: program.title || 'Varnock' }),
      el('span', { class: 'version', text: ' ' + desc.version })));
    const shelves = el('div', { class: 'shelves' });
    const openers = [];
    const byName = new Map(desc.checks.map((c) => [c.name, c]));
    // Checks the start window has no button for come after its frames.
    const shelfList = [...(program.shelves || [])];
    const shelved = new Set(shelfList.flatMap((s) => s.buttons.map((b) => b.check)));
    const others = desc.checks.filter((c) => !shelved.has(c.name));
    if (others.length) shelfList.push({ caption: '', buttons: others.map((c) => ({ check: c.name, caption: c.title })) });
    for (const shelf of shelfList) {
      const set = el('fieldset', { class: 'shelf' });
      if (shelf.caption) set.append(el('legend', { text: shelf.caption }));
      for (const item of shelf.buttons) {
        const check = byName.get(item.check);
        if (!check) continue;
        const button = el('button', { type: 'button', class: 'command opener', 'data-check': check.name,
          text: item.caption || check.title, onclick: () => openCalculator(check.name) });
        openers.push(button);
        set.append(button);
      }
      shelves.append(set);
    }
    // The picture is given its drawing once the page is ready (see start()).
    const photo = window.VarnockApi.startPictureUrl();
    startPhoto = photo ? { node: el('img', { class: 'photo', alt: '' }), url: photo } : null;
    view.append(el('div', { class: 'start-body' }, shelves, startPhoto && startPhoto.node));
    view.append(el('div', { class: 'start-commands' },
      program.lift ? el('button', { type: 'button', class: 'command', id: 'open-lift', text: program.lift.title + '…',
        onclick: (e) => {
          if (!api) return;
          liftUi.opener = e.currentTarget;
          history.pushState({ view: 'lift', fromStart: true }, '');
          showLift();
        } }) : null,
      el('button', { type: 'button', class: 'command', id: 'open-declaration',
        text: program.declaration_title || '软件声明', onclick: () => {
          history.pushState({ view: 'declaration', fromStart: true }, '');
          showDeclaration();
        } })));
    if (program.organisation) view.append(el('p', { class: 'organisation', text: program.organisation }));
    if (program.greeting) view.append(el('p', { class: 'greeting', text: program.greeting }));
  }

  function showDeclaration() {
    const view = document.getElementById('declaration');
    const program = desc.program || {};
    view.replaceChildren(
      el('h2', { text: program.declaration_title || '软件声明' }),
      el('p', { class: 'declaration-text', text: program.declaration || '' }),
      ...(program.declaration_signature || []).map((line) => el('p', { class: 'signature', text: line.trim() })),
      el('div', { class: 'commands' }, el('button', { type: 'button', class: 'command', id: 'declaration-back',
        text: '返 回', onclick: () => backToStart(document.getElementById('open-declaration')) })));
    show(view);
    document.getElementById('declaration-back').focus();
  }

  // ---- a calculator ----

  // The least width, in pixels, left to the diagrams or remarks beside
  // frames in two columns.
  const MIN_BESIDE = 240;

  class Calculator {
    constructor(check) {
      this.check = check;
      this.fields = [];  // input per field, in description order
      this.rows = [];    // the row holding each field
      this.radios = [];  // per group, a radio button per item
      this.boxes = new Map(); // result box by object name
      this.boxFrom = new Map(); // the input each box was written from
      this.diagrams = [];
      this.boxRows = []; // each result box's row, with when it shows
      this.curveFrom = null;
      this.calculated = null; // the input of the last calculation without a message
      this.entry = Math.random().toString(36).slice(2); // its entry in the tab's history
      this.build();
      this.kept = this.input(); // the inputs as last saved or opened: the defaults at first
    }

    // The inputs differ from those last saved or opened.
    unsaved() {
      const now = this.input();
      return now.choices.join() !== this.kept.choices.join()
        || now.texts.some((t, i) => t !== this.kept.texts[i]);
    }

    // The entry of the tab's history this calculator stands in holds its
    // inputs as they are now: Back, Forward and a reload bring them back.
    remember() {
      const state = history.state;
      if (!state || state.entry !== this.entry) return;
      const input = this.input();
      history.replaceState({ ...state, input, kept: this.kept,
        calculated: !!this.calculated && this.calculated.texts.join('\u0000') === input.texts.join('\u0000')
          && this.calculated.choices.join() === input.choices.join() }, '');
    }

    // The inputs as an entry of the history holds them: every field's text
    // and the buttons selected.
    restore(state) {
      const input = state.input;
      (input.choices || []).forEach((item, k) => {
        const r = this.radios[k] && this.radios[k][item];
        if (!r || r.checked) return;
        r.checked = true;
        this.picked(k, item);
      });
      this.followChoices();
      input.texts.forEach((text, i) => { if (this.fields[i]) this.fields[i].value = text; });
      this.followChoices();
      if (state.kept) this.kept = state.kept;
      if (state.calculated) this.calculate();
      this.followInputs();
    }

    // ---- building ----

    build() {
      const c = this.check;
      const view = el('section', { class: 'view calculator', id: 'calculator', 'data-check': c.name });
      view.append(el('h2', { class: 'calc-title', text: c.title }));
      const groupsColumn = el('div', { class: 'groups' });
      // The frames in two columns where the screen is wide enough (see
      // fitFrames): the first frames down the left, the rest down the right,
      // so that reading order stays the window's.
      this.frameColumns = [el('div', { class: 'frame-column' }), el('div', { class: 'frame-column' })];
      groupsColumn.append(el('div', { class: 'frame-columns' }, ...this.frameColumns));
      const placed = new Set();
      for (const g of c.groups) {
        const set = el('fieldset', { class: 'group', 'data-object': g.object });
        set.append(el('legend', { text: g.caption }));
        const columns = this.columnsOf(g.members);
        if (columns) set.classList.add('two-columns');
        for (const members of columns || [g.members]) {
          const column = columns ? el('div', { class: 'column' }) : set;
          for (const member of members) {
            const made = this.member(member);
            if (made) {
              column.append(made);
              placed.add(member);
            }
          }
          if (column !== set) set.append(column);
        }
        this.frameColumns[0].append(set);
      }
      // Whatever no group holds, in a frame of its own.
      const rest = el('fieldset', { class: 'group' });
      for (const f of c.fields) if (!placed.has(f.object)) rest.append(this.member(f.object));
      for (const ch of c.choices) if (!placed.has(ch.option)) rest.append(this.member(ch.option));
      for (const b of c.boxes) if (!placed.has(b.object)) rest.append(this.member(b.object));
      if (rest.childElementCount) this.frameColumns[0].append(rest);
      // The frames holding results are read out when a calculation writes them.
      for (const box of this.boxes.values()) box.closest('fieldset').setAttribute('aria-live', 'polite');
      // Remarks no frame holds, below the frames, as the windows show them;
      // on a wide screen beside them, under the diagrams.
      const notes = el('div', { class: 'notes' });
      for (const n of c.notes || []) if (!placed.has(n.object)) notes.append(this.member(n.object));

      const pictures = el('div', { class: 'pictures' });
      for (const d of c.diagrams) {
        const url = api.pictureUrl(d.picture);
        const img = el('img', { class: 'diagram', alt: this.diagramText(d), 'data-object': d.object, src: url });
        this.diagrams.push({ node: img, use: d.use });
        pictures.append(img);
      }
      if (c.curve) {
        this.curve = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        this.curve.setAttribute('class', 'curve');
        this.curve.setAttribute('viewBox', `0 0 ${c.curve.width} ${c.curve.height}`);
        this.curve.setAttribute('role', 'img');
        this.curve.setAttribute('aria-label', c.title + '曲线');
        pictures.append(el('div', { class: 'curve-box' }, this.curve));
      }

      // Fields read for less than their text shows, in the command line's
      // words; inputs the calculation took but found suspicious, each with
      // its field's caption.
      this.readNotes = el('ul', { class: 'warnings read-notes', id: 'read-notes', hidden: true, 'aria-live': 'polite' });
      this.warnings = el('ul', { class: 'warnings', id: 'warnings', hidden: true, 'aria-live': 'polite' });
      groupsColumn.append(this.readNotes, this.warnings);
      const body = el('div', { class: 'calc-body' }, groupsColumn);
      if (pictures.childElementCount) body.append(pictures);
      if (notes.childElementCount) body.append(notes);
      view.append(body);

      this.buttons = {
        calculate: el('button', { type: 'button', class: 'command', id: 'calculate', text: '计 算', onclick: () => this.calculate() }),
        print: el('button', { type: 'button', class: 'command', id: 'print-report', text: '打印计算书', disabled: true, onclick: () => this.printReport() }),
        copy: el('button', { type: 'button', class: 'command', id: 'copy-report', text: '复制计算书', disabled: true, onclick: () => this.copyReport() }),
        addToLift: el('button', { type: 'button', class: 'command', id: 'add-to-lift', text: T.lift.add_item, disabled: true,
          onclick: () => this.addToLift() }),
        save: el('button', { type: 'button', class: 'command', id: 'save-input', text: '保存输入', onclick: () => this.save() }),
        open: el('button', { type: 'button', class: 'command', id: 'open-input', text: '打开输入', onclick: () => this.openPicker.click() }),
        batch: el('button', { type: 'button', class: 'command', id: 'batch', text: '批量计算', onclick: () => this.batchPicker.click() }),
        back: el('button', { type: 'button', class: 'command', id: 'back', text: '返 回', onclick: () => closeCalculator() }),
      };
      this.openPicker = el('input', { type: 'file', accept: '.csv,text/csv', hidden: true, id: 'open-file', tabindex: '-1',
        onchange: (e) => this.openFile(e.target) });
      this.batchPicker = el('input', { type: 'file', accept: '.csv,text/csv', hidden: true, id: 'batch-file', tabindex: '-1',
        onchange: (e) => this.runBatch(e.target) });
      this.batchStatus = el('p', { class: 'batch-status', id: 'batch-status', 'aria-live': 'polite' });
      this.batchProgress = el('progress', { id: 'batch-progress', hidden: true, max: '1', value: '0' });
      this.batchMessages = el('pre', { class: 'batch-messages', id: 'batch-messages', hidden: true });
      // The commands under the frames, so that 计 算 stands in view beside
      // the diagrams on a wide screen.
      groupsColumn.append(el('div', { class: 'commands' }, ...Object.values(this.buttons)));
      view.append(this.openPicker, this.batchPicker, el('div', { class: 'batch' }, this.batchProgress, this.batchStatus),
        this.batchMessages);
      view.addEventListener('keydown', (e) => this.tab(e));
      this.view = view;
      this.followChoices();
      this.balanceFrames();
    }

    // Splits the frames between the two columns where their heights, in
    // rows as the defaults show them, come nearest to equal; the left
    // column takes the extra frame on a tie.
    balanceFrames() {
      const frames = [...this.frameColumns[0].children, ...this.frameColumns[1].children];
      const rows = (set) => {
        if (set.hidden) return 0;
        const shown = (nodes) => nodes.filter((n) => !n.hidden).length;
        const columns = [...set.querySelectorAll(':scope > .column')];
        const own = shown([...set.children].filter((n) => n.tagName !== 'LEGEND' && !n.classList.contains('column')));
        // A frame's legend and borders take about a row and a half.
        return 1.5 + own + Math.max(0, ...columns.map((col) => shown([...col.children])));
      };
      const heights = frames.map(rows);
      const total = heights.reduce((a, b) => a + b, 0);
      let split = frames.length;
      let best = Infinity;
      let above = 0;
      for (let k = 1; k < frames.length; ++k) {
        above += heights[k - 1];
        const taller = Math.max(above, total - above);
        if (taller < best) {
          best = taller;
          split = k;
        }
      }
      this.frameColumns[1].append(...frames.slice(split));
    }

    // Frames side by side where both columns fit beside the diagrams at the
    // page's width: no frame cut or wider than its column, the page not
    // wider than the screen, the diagrams not squeezed. Otherwise one column.
    fitFrames() {
      const body = this.view.querySelector('.calc-body');
      if (!body || !this.view.isConnected || this.view.hidden) return;
      body.classList.add('side-by-side');
      const right = [...this.frameColumns[1].children].some((f) => !f.hidden);
      const beside = body.querySelector(':scope > .pictures, :scope > .notes');
      const fits = right && getComputedStyle(this.frameColumns[0]).display !== 'contents'
        && body.scrollWidth <= body.clientWidth
        && document.documentElement.scrollWidth <= document.documentElement.clientWidth
        && (!beside || beside.getBoundingClientRect().width >= MIN_BESIDE)
        && [...body.querySelectorAll('fieldset.group')].every((f) => f.hidden || f.scrollWidth <= f.clientWidth);
      body.classList.toggle('side-by-side', fits);
    }

    // A diagram's text alternative: the quantities it marks, by the captions
    // of the fields whose symbols its labels carry; without such labels, the
    // fields shown with it.
    diagramText(d) {
      const svg = api.picture(d.picture) || '';
      const labels = new Set();
      for (const t of new DOMParser().parseFromString(svg, 'image/svg+xml').querySelectorAll('text')) {
        for (const word of t.textContent.split(/[^\p{L}\p{N}_]+/u)) if (word) labels.add(word);
      }
      const together = (u) => !u || !d.use || u.choice !== d.use.choice || u.items.some((i) => d.use.items.includes(i));
      const shown = this.check.fields.filter((f) => together(f.use));
      const marked = shown.filter((f) => f.symbol && labels.has(f.symbol));
      const named = (marked.length ? marked : shown).map((f) => f.caption.replace(/[\s：:]+$/u, ''));
      return named.length ? '示意图：' + named.join('、') : '示意图';
    }

    // A frame's members are the window's rows, read across. Where fields
    // always shown alternate with fields shown under a choice, the window
    // has them in two columns, which the page reads down, one after the
    // other: [left members, right members]; otherwise null. Fields never
    // shown together share a place: one absent from the fullest choice
    // takes the place of the next field it is never shown with.
    columnsOf(members) {
      const c = this.check;
      const fields = members.map((m) => c.fields.find((f) => f.object === m));
      if (fields.length < 2 || fields.some((f) => !f)) return null;
      let fullest = null;
      c.choices.forEach((ch, k) => ch.items.forEach((_, i) => {
        const chosen = c.choices.map((__, j) => (j === k ? i : 0));
        const shown = new Set(fields.filter((f) => this.applies(f.use, chosen)));
        if (!fullest || shown.size > fullest.size) fullest = shown;
      }));
      if (!fullest) return null;
      const apart = (a, b) => !!a.use && !!b.use && a.use.choice === b.use.choice
        && !a.use.items.some((i) => b.use.items.includes(i));
      const places = [];
      const waiting = [];
      fields.forEach((f, n) => {
        if (!fullest.has(f)) {
          const next = fields.slice(n + 1).some((g) => fullest.has(g) && apart(f, g));
          const last = places[places.length - 1];
          if (next) waiting.push(f);
          else if (last && last.every((g) => apart(f, g))) last.push(f);
          else places.push([f]);
          return;
        }
        const place = waiting.filter((w) => apart(w, f));
        waiting.splice(0, waiting.length, ...waiting.filter((w) => !place.includes(w)));
        places.push([...place, f]);
      });
      const always = (place) => place.every((f) => !f.use);
      if (places.length < 2 || !always(places[0]) || !places.every((p, n) => n % 2 === 0 || !p.some((f) => !f.use)))
        return null;
      const objects = (odd) => places.filter((_, n) => n % 2 === odd).flat().map((f) => f.object);
      return [objects(0), objects(1)];
    }

    member(name) {
      const c = this.check;
      const fi = c.fields.findIndex((f) => f.object === name);
      if (fi >= 0) return this.fieldRow(fi);
      const bi = c.boxes.findIndex((b) => b.object === name);
      if (bi >= 0) return this.boxRow(c.boxes[bi]);
      const ci = c.choices.findIndex((ch) => ch.option === name);
      if (ci >= 0) return this.choiceRow(ci);
      const note = (c.notes || []).find((n) => n.object === name);
      if (note) return el('p', { class: 'note', 'data-object': note.object, text: note.text });
      return null;
    }

    fieldRow(i) {
      const f = this.check.fields[i];
      const id = 'field-' + f.object;
      const input = el('input', { type: 'text', id, class: 'field', 'data-object': f.object, value: f.default_text,
        autocomplete: 'off', spellcheck: 'false', maxlength: '32767' });
      input.value = f.default_text;
      const row = el('div', { class: 'row' }, el('label', { for: id, class: 'caption', text: f.caption }), input,
        el('span', { class: 'unit', text: f.label || '' }));
      if (f.items && f.items.length) {
        const listId = 'list-' + f.object;
        const list = el('datalist', { id: listId });
        for (const item of f.items) list.append(el('option', { value: item }));
        input.setAttribute('list', listId);
        row.append(list);
      }
      input.addEventListener('input', () => {
        this.clearMark(i);
        this.followInputs();
      });
      this.fields[i] = input;
      this.rows[i] = row;
      return row;
    }

    // A result box grows to further lines rather than cut its text: the
    // figure a verdict ends with is read on any screen, without a pointer.
    boxRow(b) {
      const id = 'box-' + b.object;
      const box = el('output', { id, class: 'box', 'data-object': b.object, tabindex: '0', role: 'textbox',
        'aria-readonly': 'true', 'data-colour': b.colour });
      this.boxes.set(b.object, box);
      const row = el('div', { class: 'row' }, el('label', { for: id, class: 'caption', text: b.caption }), box,
        el('span', { class: 'unit', text: b.unit || '' }));
      this.boxRows.push({ node: row, use: b.use });
      return row;
    }

    choiceRow(k) {
      const ch = this.check.choices[k];
      const row = el('div', { class: 'choices', role: 'radiogroup', 'aria-label': ch.caption });
      this.radios[k] = ch.items.map((item, i) => {
        const id = 'choice-' + item.object;
        const radio = el('input', { type: 'radio', id, name: 'choice-' + k, value: String(i), 'data-object': item.object,
          checked: i === 0 });
        radio.addEventListener('change', () => {
          if (!radio.checked) return;
          this.picked(k, i);
          this.followInputs();
        });
        return el('label', { class: 'choice', for: id }, radio, el('span', { text: item.caption }));
      }).map((label) => label.firstChild);
      for (const radio of this.radios[k]) row.append(radio.parentNode);
      return row;
    }

    // ---- state ----

    selected() {
      return this.check.choices.map((ch, k) => {
        const i = (this.radios[k] || []).findIndex((r) => r.checked);
        return i < 0 ? 0 : i;
      });
    }

    // The selected items with the description's rules applied.
    chosen(choices) {
      const out = this.check.choices.map((_, k) => (k < choices.length ? choices[k] : 0));
      for (const r of this.counting()) if (out[r.when] === r.is) out[r.then] = r.as;
      // A hidden group counts as its first item.
      this.check.choices.forEach((ch, k) => { if (!this.applies(ch.use, out)) out[k] = 0; });
      return out;
    }

    // The rules by which one group counts as an item whatever its buttons show.
    counting() {
      return (this.check.rules || []).filter((r) => r.kind !== 'selects');
    }

    // Item i of group k was chosen: the layout follows, and a rule may
    // select an item of another group, as the window's buttons do.
    picked(k, i) {
      this.followChoices();
      for (const r of this.check.rules || []) {
        if (r.kind !== 'selects' || r.when !== k || r.is !== i) continue;
        const radio = this.radios[r.then] && this.radios[r.then][r.as];
        if (!radio || radio.checked) continue;
        radio.checked = true;
        this.picked(r.then, r.as);
      }
    }

    applies(use, chosen) {
      if (!use || use.choice === undefined || use.choice < 0) return true;
      return use.items.includes(chosen[use.choice]);
    }

    input() {
      return { texts: this.fields.map((f) => f.value), choices: this.selected() };
    }

    followChoices() {
      const chosen = this.chosen(this.selected());
      // A field the choices do not use is disabled as well as hidden.
      this.check.fields.forEach((f, i) => {
        this.rows[i].hidden = !this.applies(f.use, chosen);
        this.fields[i].disabled = this.rows[i].hidden;
      });
      for (const d of this.diagrams) d.node.hidden = !this.applies(d.use, chosen);
      for (const b of this.boxRows) b.node.hidden = !this.applies(b.use, chosen);
      // A group a rule decides shows the item it counts as, the others hidden.
      const selected = this.selected();
      this.radios.forEach((radios, k) => radios.forEach((r) => {
        r.parentNode.hidden = !this.applies(this.check.choices[k].use, chosen);
      }));
      for (const rule of this.counting()) {
        if (selected[rule.when] !== rule.is || !this.radios[rule.then]) continue;
        this.radios[rule.then].forEach((r, i) => {
          if (i === rule.as) r.checked = true;
          else r.parentNode.hidden = true;
        });
      }
      for (const set of this.view.querySelectorAll('fieldset.group')) {
        const rows = [...set.querySelectorAll(':scope > :not(legend):not(.column), :scope > .column > *')];
        set.hidden = rows.length > 0 && rows.every((n) => n.hidden);
      }
      this.fitFrames();
    }

    // Inputs that differ only in a field no calculation reads are the same.
    sameRead(a, b) {
      if (a.choices.join() !== b.choices.join()) return false;
      return this.check.fields.every((f, i) => !f.option || a.texts[i] === b.texts[i]);
    }

    followInputs() {
      this.remember();
      const now = this.input();
      for (const [object, box] of this.boxes) {
        const from = this.boxFrom.get(object);
        const stale = !!from && !this.sameRead(from, now);
        box.classList.toggle('stale', stale);
        this.boxTip(box);
      }
      if (this.curve && this.curveFrom) {
        const stale = !this.sameRead(this.curveFrom, now);
        this.curve.classList.toggle('stale', stale);
        this.curve.parentNode.title = stale ? T.stale_note : '';
      }
    }

    boxTip(box) {
      box.title = box.classList.contains('stale') ? T.stale_note : '';
    }

    clearMark(i) {
      const f = this.fields[i];
      if (!f.classList.contains('partly')) return;
      f.classList.remove('partly');
      f.removeAttribute('title');
    }

    setInput(input) {
      (input.choices || []).forEach((item, k) => {
        const r = this.radios[k] && this.radios[k][item];
        if (!r || r.parentNode.hidden || r.checked) return;
        r.checked = true;
        this.picked(k, item);
      });
      this.followChoices();
      this.check.fields.forEach((f, i) => {
        if (!f.option || i >= input.texts.length) return;
        if (this.fields[i].value !== input.texts[i]) {
          this.fields[i].value = input.texts[i];
          this.clearMark(i);
        }
      });
      this.followChoices();
      this.followInputs();
    }

    // ---- the keyboard ----

    // What Tab visits, in the order the description gives: a group of option
    // buttons is one stop, its selected button; the page's own commands
    // follow the control before them on the page.
    stops() {
      const order = this.check.tab_order || [];
      const named = new Map();
      order.forEach((name, n) => {
        const fi = this.check.fields.findIndex((f) => f.object === name);
        const k = this.check.choices.findIndex((ch) => ch.option === name);
        const command = { calculate: 'calculate', print: 'print', return: 'back' }[name];
        const nodes = fi >= 0 ? [this.fields[fi]] : k >= 0 ? this.radios[k] || []
          : command ? [this.buttons[command]] : [this.boxes.get(name)];
        for (const node of nodes) if (node) named.set(node, n);
      });
      let rank = -1;
      const all = [...this.view.querySelectorAll('input, button, select, textarea, output')].map((node, at) => {
        if (named.has(node)) rank = named.get(node);
        return { node, rank, at };
      }).filter(({ node }) => !node.disabled && node.tabIndex >= 0 && node.getClientRects().length > 0
        && (node.type !== 'radio' || node.checked
          || ![...this.view.querySelectorAll(`input[name="${node.name}"]`)].some((r) => r.checked)));
      all.sort((a, b) => a.rank - b.rank || a.at - b.at);
      return all.map(({ node }) => node);
    }

    tab(e) {
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey || !(this.check.tab_order || []).length) return;
      const stops = this.stops();
      const at = stops.indexOf(document.activeElement.type === 'radio'
        ? stops.find((n) => n.name === document.activeElement.name) : document.activeElement);
      if (at < 0) return;
      e.preventDefault();
      focusWhole(stops[(at + (e.shiftKey ? -1 : 1) + stops.length) % stops.length]);
    }

    // The control that has the focus when the calculator opens.
    first() {
      if ((this.check.tab_order || []).length) return this.stops()[0];
      return this.view.querySelector('input:not([hidden]), button');
    }

    // ---- commands ----

    async calculate() {
      const input = this.input();
      const r = api.run(this.check.name, input);
      if (r.curve && this.curve) {
        this.drawCurve(r.curve);
        this.curveFrom = input;
        this.curve.classList.remove('stale');
        this.curve.parentNode.title = '';
      }
      if (!r.message) {
        this.calculated = input;
        this.remember();
        this.buttons.print.disabled = false;
        this.buttons.copy.disabled = false;
        this.buttons.addToLift.disabled = false;
      }
      for (const w of r.results) {
        const box = this.boxes.get(w.field);
        if (!box) continue;
        box.value = w.text;
        if (w.colour) box.dataset.colour = w.colour;
        this.boxFrom.set(w.field, input);
        box.classList.remove('stale');
        this.boxTip(box);
      }
      const readLines = r.read_lines || [];
      this.readNotes.replaceChildren(...readLines.map((line) => el('li', { text: line })));
      this.readNotes.hidden = readLines.length === 0;
      const warnings = r.warnings;
      this.warnings.replaceChildren(...warnings.map((w) => {
        const f = this.check.fields.find((x) => x.object === w.field);
        return el('li', { text: (f ? f.caption : '') + w.text });
      }));
      this.warnings.hidden = warnings.length === 0;
      this.fields.forEach((_, i) => this.clearMark(i));
      // A partly read or suspicious field is marked amber, each reason a line
      // of its tooltip, as the windows mark it.
      const reasons = [...r.notes.map((n) => [n.field, n.note]),
        ...warnings.map((w) => [w.field, w.text])];
      for (const [field, reason] of reasons) {
        const i = this.check.fields.findIndex((f) => f.object === field);
        if (i < 0) continue;
        const f = this.fields[i];
        f.title = f.classList.contains('partly') ? f.title + '\n' + reason : reason;
        f.classList.add('partly');
      }
      if (!r.message) return;
      // The message's two texts on two lines, or the first alone.
      await message(T.input_error_title, r.message.filter((line) => line !== null).join('\n'));
      const i = this.check.fields.findIndex((f) => f.object === r.message_field);
      if (i >= 0) {
        const f = this.fields[i];
        focusWhole(f);
        f.scrollIntoView({ block: 'nearest' });
      } else {
        this.buttons.calculate.focus();
      }
    }

    drawCurve(curve) {
      const svgNs = 'http://www.w3.org/2000/svg';
      this.curve.replaceChildren();
      for (const [part, lines] of [['axis', curve.axes], ['segment', curve.segments]]) {
        const path = document.createElementNS(svgNs, 'path');
        path.setAttribute('class', part);
        path.setAttribute('d', lines.map(([x1, y1, x2, y2]) => `M${x1} ${y1}L${x2} ${y2}`).join(''));
        this.curve.append(path);
      }
      // The point calculated.
      for (const [x1, y1, x2, y2] of curve.marks || []) {
        const mark = document.createElementNS(svgNs, 'line');
        mark.setAttribute('class', 'mark');
        mark.setAttribute('x1', x1); mark.setAttribute('y1', y1);
        mark.setAttribute('x2', x2); mark.setAttribute('y2', y2);
        this.curve.append(mark);
      }
    }

    reportOf() {
      const lines = { ...header, date: today() };
      // Kept with the report: its Word file is made from the same.
      return Object.assign(api.report(this.check.name, this.calculated, lines),
        { header: lines, input: this.calculated });
    }

    async askHeader() {
      const keys = ['project', 'lift', 'designer', 'checker', 'approver'];
      const inputs = [];
      const body = el('div', { class: 'modal-body form' });
      for (const [n, key] of keys.entries()) {
        const caption = T.report_header_captions[n];
        const id = 'header-' + key;
        const input = el('input', { type: 'text', id, value: header[key], autocomplete: 'off' });
        input.value = header[key];
        inputs.push([key, input]);
        body.append(el('label', { for: id, text: caption }), input);
      }
      let dialogBox = null;
      body.addEventListener('keydown', (e) => {
        if (e.key === 'Enter' && e.target.tagName === 'INPUT') {
          e.preventDefault();
          dialogBox.querySelector('.modal-buttons button').click();
        }
      });
      const done = modal(T.report_header_title, body, [{ text: T.ok, answer: true }, { text: T.cancel, answer: false }], inputs[0][1]);
      dialogBox = body.parentNode;
      const { answer } = await done;
      if (!answer) return false;
      for (const [key, input] of inputs) header[key] = input.value;
      return true;
    }

    async printReport() {
      if (!this.calculated || !(await this.askHeader())) {
        this.buttons.print.focus();
        return;
      }
      const r = this.reportOf();
      if (r.error) {
        await message('打印计算书', r.error);
        return;
      }
      this.report = r;
      history.pushState({ ...history.state, view: 'report' }, '');
      showReport(r, () => showCalculator(this), () => this.exportWord(r));
      // The browser's own dialog prints it or saves it as a PDF.
      setTimeout(() => window.print(), 50);
    }

    // A report shown, as Word: the same inputs, header and date.
    async exportWord(report) {
      const r = api.word(this.check.name, report.input, report.header);
      if (r.error) return void message('导出计算书', r.error);
      try {
        await wordDownload(r.parts, r.file_name);
      } catch (err) {
        await message('导出计算书', '无法导出 Word 文件：' + (err && err.message ? err.message : err));
      }
    }

    copyReport() {
      if (!this.calculated) return;
      const r = this.reportOf();
      if (r.error) return void message('复制计算书', r.error);
      copyBoth(r.text, r.html ? `<style>${r.style || ''}</style>${r.html}` : '');
      this.batchStatus.textContent = '计算书已复制';
    }

    // "加入汇总计算书…": the inputs of the last calculation without a message
    // become an item of the tab's lift, under a name the user gives; a name
    // the lift has asks whether to replace that item, in its place, except
    // the item this calculator was opened from.
    async addToLift() {
      if (!this.calculated) return;
      const L = T.lift;
      const back = this.buttons.addToLift;
      const name = await askText(L.add_title, L.name_label, this.itemName || this.check.title);
      if (!name) return void back.focus();
      const items = openLift().lift.items;
      const item = { name, check: this.check.name, input: this.calculated };
      const existing = items.findIndex((i) => i.name === name);
      let done;
      if (existing >= 0) {
        if (name !== this.itemName && !(await ask(L.add_title, fill(L.replace_question, name)))) return void back.focus();
        items[existing] = item;
        done = fill(L.replaced, name, existing + 1, items.length);
      } else {
        items.push(item);
        done = fill(L.added, name, items.length);
      }
      this.itemName = name;
      openLift().changed = true;
      keepLift();
      if (history.state && history.state.entry === this.entry) history.replaceState({ ...history.state, itemName: name }, '');
      await message(L.add_title, done);
      back.focus();
    }

    save() {
      const bytes = api.saveInputs(this.check.name, this.input());
      download(`${this.check.title}_输入_${today()}.csv`, bytes, 'text/csv');
      this.kept = this.input();
      this.remember();
    }

    async openFile(picker) {
      const file = picker.files[0];
      picker.value = '';
      if (!file) return;
      const limit = T.input_file_limit || (1 << 20);
      // One byte past the limit, so that a larger file is told as such.
      const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
      const read = api.openInputs(this.check.name, bytes);
      if (read.error) {
        await message(T.open_input_title, read.error);
        this.buttons.open.focus();
        return;
      }
      let chosen = 0;
      if (read.rows.length > 1) {
        chosen = await chooseRow(read.rows);
        if (chosen < 0) {
          this.buttons.open.focus();
          return;
        }
      }
      this.setInput(read.rows[chosen].input);
      this.kept = this.input();
      this.remember();
      this.buttons.open.focus();
    }

    async runBatch(picker) {
      const file = picker.files[0];
      picker.value = '';
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      this.buttons.batch.disabled = true;
      this.batchProgress.hidden = false;
      this.batchProgress.value = 0;
      this.batchStatus.textContent = '正在计算……';
      try {
        const out = await api.batch(this.check.name, bytes, (done, total) => {
          this.batchProgress.max = total || 1;
          this.batchProgress.value = done;
          this.batchStatus.textContent = `正在计算：${Math.round((100 * done) / (total || 1))}%`;
        }, file.name);
        // What the command line would print on its error stream: a bad
        // row, as it tells it.
        this.batchMessages.textContent = out.messages || '';
        this.batchMessages.hidden = !out.messages;
        if (out.output && out.output.length) {
          download(`${this.check.title}_批量结果_${today()}.csv`, out.output, 'text/csv');
          this.batchStatus.textContent = '批量计算完成，结果已下载';
        } else {
          this.batchStatus.textContent = '批量计算未完成';
        }
      } catch (err) {
        this.batchStatus.textContent = '批量计算失败：' + (err && err.message ? err.message : err);
      } finally {
        this.batchProgress.hidden = true;
        this.buttons.batch.disabled = false;
        this.buttons.batch.focus();
      }
    }
  }

  // ---- the lift ----

  // The tab's one open lift, as the windows have one: its header and items,
  // the name of the file it was last opened from or saved to, and whether
  // it changed since. The tab's sessionStorage keeps it over a reload;
  // closing the tab ends it.
  const LIFT_KEY = 'varnock-lift';

  function emptyLift() {
    return { lift: { header: { project: '', lift: '', designer: '', checker: '', approver: '' }, items: [] },
      file: '', changed: false };
  }

  function loadLift() {
    try {
      const kept = JSON.parse(sessionStorage.getItem(LIFT_KEY) || 'null');
      if (kept && kept.lift && Array.isArray(kept.lift.items)) return kept;
    } catch (err) {
      // A tab that keeps nothing starts with an empty lift.
    }
    return emptyLift();
  }

  // Read from the tab's storage when first needed, not while the page starts.
  let liftHeld = null;
  function openLift() {
    if (!liftHeld) liftHeld = loadLift();
    return liftHeld;
  }

  function keepLift() {
    try {
      sessionStorage.setItem(LIFT_KEY, JSON.stringify(openLift()));
    } catch (err) {
      // Storage refused: the lift lives until the page is left.
    }
  }

  // A message's "%1", "%2", ... filled in as Qt's arg() fills them.
  function fill(pattern, ...args) {
    return pattern.replace(/%([1-9])/g, (whole, n) => (args[n - 1] === undefined ? whole : String(args[n - 1])));
  }

  // A box asking for a text, as the windows' input dialog: its text, or
  // null when cancelled.
  async function askText(title, label, value) {
    const input = el('input', { type: 'text', id: 'ask-text', autocomplete: 'off' });
    input.value = value;
    const body = el('div', { class: 'modal-body form' }, el('label', { for: 'ask-text', text: label }), input);
    const done = modal(title, body, [{ text: T.ok, answer: true }, { text: T.cancel, answer: false }], input);
    input.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      body.parentNode.querySelector('.modal-buttons button').click();
    });
    const { answer } = await done;
    return answer ? input.value : null;
  }

  // A question with 确定 and 取消; true for 确定.
  async function ask(title, text) {
    const body = el('div', { class: 'modal-body' }, el('span', { class: 'modal-icon', 'aria-hidden': 'true', text: '?' }),
      el('p', { class: 'modal-text', text }));
    const { answer } = await modal(title, body, [{ text: T.ok, answer: true }, { text: T.cancel, answer: false }]);
    return answer;
  }

  const liftUi = { view: null, header: [], table: null, body: null, file: null, buttons: {}, selected: -1, opener: null };

  // A file picker of the view: `then` is given the file's name and at most
  // `limit` + 1 bytes of it, so that a larger file is told as such.
  function filePicker(id, accept, limit, then) {
    const picker = el('input', { type: 'file', accept, hidden: true, id, tabindex: '-1' });
    picker.addEventListener('change', async () => {
      const file = picker.files[0];
      picker.value = '';
      if (!file) return;
      then({ name: file.name, bytes: new Uint8Array(await file.slice(0, limit() + 1).arrayBuffer()) });
    });
    return picker;
  }

  function buildLift() {
    const L = T.lift;
    const view = document.getElementById('lift');
    liftUi.view = view;
    const header = el('fieldset', { class: 'group lift-header' }, el('legend', { text: L.header_frame }));
    const keys = ['project', 'lift', 'designer', 'checker', 'approver'];
    liftUi.header = keys.map((key, n) => {
      const id = 'lift-' + key;
      const input = el('input', { type: 'text', id, class: 'field', 'data-key': key, autocomplete: 'off' });
      input.addEventListener('input', () => {
        openLift().lift.header[key] = input.value;
        openLift().changed = true;
        keepLift();
        showLiftFile();
      });
      header.append(el('div', { class: 'row' }, el('label', { for: id, class: 'caption', text: T.report_header_captions[n] }), input));
      return input;
    });
    liftUi.body = el('tbody');
    liftUi.table = el('table', { class: 'lift-items', id: 'lift-items', tabindex: '0', role: 'grid', 'aria-label': L.title },
      el('thead', {}, el('tr', {}, ...L.columns.map((c) => el('th', { text: c })))), liftUi.body);
    liftUi.table.addEventListener('keydown', (e) => {
      const step = { ArrowUp: -1, ArrowDown: 1 }[e.key];
      if (!step) return;
      e.preventDefault();
      const rows = openLift().lift.items.length;
      if (rows) selectLiftRow(Math.min(rows - 1, Math.max(0, liftUi.selected < 0 ? 0 : liftUi.selected + step)));
    });
    const button = (id, text, onclick) => el('button', { type: 'button', class: 'command', id, text, onclick });
    const b = liftUi.buttons = {
      rename: button('lift-rename', L.rename, liftRename),
      duplicate: button('lift-duplicate', L.duplicate, liftDuplicate),
      up: button('lift-up', L.up, () => liftMove(-1)),
      down: button('lift-down', L.down, () => liftMove(1)),
      remove: button('lift-remove', L.remove, liftRemove),
      addFromFile: button('lift-add-from-file', L.add_from_file, liftAddFromFile),
      openItem: button('lift-open-item', L.open_item, liftOpenItem),
      newLift: button('lift-new', L.new, liftNew),
      open: button('lift-open', L.open, liftOpenFile),
      save: button('lift-save', L.save, () => liftSave(false)),
      saveAs: button('lift-save-as', L.save_as, () => liftSave(true)),
      exportPdf: button('lift-export-pdf', L.export_pdf, liftExportPdf),
      exportWord: button('lift-export-word', L.export_word, exportLiftWord),
      close: button('lift-close', L.close, () => backToStart(liftUi.opener)),
    };
    // Word comes from the module's Word writer where the page has one.
    b.exportWord.hidden = typeof varnockWordDownload !== 'function' || typeof api.liftWord !== 'function';
    liftUi.file = el('p', { class: 'lift-file', id: 'lift-file' });
    liftUi.inputPicker = filePicker('lift-input-file', '.csv,text/csv', () => T.lift.input_file_limit, addInputFile);
    liftUi.liftPicker = filePicker('lift-open-file', '.json,application/json', () => T.lift.file_limit, openLiftFile);
    view.replaceChildren(liftUi.inputPicker, liftUi.liftPicker, el('h2', { text: L.title }), header,
      el('div', { class: 'lift-middle' }, el('div', { class: 'lift-table' }, liftUi.table),
        el('div', { class: 'lift-side' }, b.rename, b.duplicate, b.up, b.down, b.remove,
          el('span', { class: 'lift-gap' }), b.addFromFile, b.openItem)),
      liftUi.file,
      el('div', { class: 'commands lift-commands' }, b.newLift, b.open, b.save, b.saveAs, b.exportPdf, b.exportWord,
        el('span', { class: 'lift-gap' }), b.close));
  }

  function showLiftFile() {
    const L = T.lift;
    liftUi.file.textContent = L.file_label + (openLift().file || L.not_saved) + (openLift().changed ? L.changed : '');
  }

  // The view shows the lift as it is, `row` selected.
  function refreshLift(row) {
    keepLift();
    const h = openLift().lift.header;
    for (const input of liftUi.header) {
      const value = h[input.dataset.key] || '';
      if (input.value !== value) input.value = value;
    }
    const rows = api.liftRows(openLift().lift, today()).rows || [];
    liftUi.body.replaceChildren(...rows.map((r, k) => {
      const tr = el('tr', { 'data-row': String(k), 'aria-selected': 'false', onclick: () => selectLiftRow(k),
        ondblclick: () => liftOpenItem() });
      r.cells.forEach((text, c) => {
        const td = el('td', { text, title: text, 'data-column': T.lift.columns[c] });
        if (c === 2 && r.colour) td.dataset.colour = r.colour;
        tr.append(td);
      });
      return tr;
    }));
    showLiftFile();
    liftUi.buttons.exportPdf.disabled = rows.length === 0;
    liftUi.buttons.exportWord.disabled = rows.length === 0;
    selectLiftRow(row);
  }

  function selectLiftRow(row) {
    const count = openLift().lift.items.length;
    liftUi.selected = row >= 0 && row < count ? row : -1;
    for (const tr of liftUi.body.children) {
      const on = Number(tr.dataset.row) === liftUi.selected;
      tr.classList.toggle('selected', on);
      tr.setAttribute('aria-selected', on ? 'true' : 'false');
      if (on) tr.scrollIntoView({ block: 'nearest' });
    }
    const b = liftUi.buttons;
    for (const x of [b.rename, b.duplicate, b.remove, b.openItem]) x.disabled = liftUi.selected < 0;
    b.up.disabled = liftUi.selected <= 0;
    b.down.disabled = liftUi.selected < 0 || liftUi.selected + 1 >= count;
  }

  function liftChanged(row) {
    openLift().changed = true;
    refreshLift(row);
  }

  async function liftRename() {
    const row = liftUi.selected;
    if (row < 0) return;
    const L = T.lift;
    const items = openLift().lift.items;
    const old = items[row].name;
    const name = await askText(L.rename_title, L.name_label, old);
    if (!name || name === old) return void liftUi.buttons.rename.focus();
    if (items.some((item) => item.name === name)) {
      await message(L.title, fill(L.name_taken, name));
      return void liftUi.buttons.rename.focus();
    }
    items[row].name = name;
    liftChanged(row);
    liftUi.buttons.rename.focus();
  }

  function liftDuplicate() {
    const row = liftUi.selected;
    if (row < 0) return;
    const items = openLift().lift.items;
    const copy = JSON.parse(JSON.stringify(items[row]));
    copy.name = api.freeItemName(openLift().lift, copy.name + T.lift.copy_suffix);
    items.splice(row + 1, 0, copy);
    liftChanged(row + 1);
  }

  function liftMove(step) {
    const row = liftUi.selected;
    const items = openLift().lift.items;
    const to = row + step;
    if (row < 0 || to < 0 || to >= items.length) return;
    [items[row], items[to]] = [items[to], items[row]];
    liftChanged(to);
    const b = liftUi.buttons;
    (step < 0 ? b.up : b.down).disabled ? liftUi.table.focus() : (step < 0 ? b.up : b.down).focus();
  }

  async function liftRemove() {
    const row = liftUi.selected;
    if (row < 0) return;
    const items = openLift().lift.items;
    const yes = await ask(T.lift.title, fill(T.lift.remove_question, items[row].name));
    if (yes) {
      items.splice(row, 1);
      liftChanged(Math.min(row, items.length - 1));
    }
    const b = liftUi.buttons.remove;
    (b.disabled ? liftUi.table : b).focus();
  }

  function liftAddFromFile() {
    liftUi.inputPicker.click();
  }

  async function addInputFile(file) {
    // The file's name without its last extension, as the windows name the items.
    const stem = file.name.replace(/\.[^.]*$/, '');
    const read = api.addInputFileToLift(openLift().lift, file.bytes, stem);
    if (read.error) {
      await message(T.open_input_title, read.error);
      return void liftUi.buttons.addFromFile.focus();
    }
    const first = openLift().lift.items.length;
    openLift().lift = read.lift;
    liftChanged(first);
    liftUi.buttons.addFromFile.focus();
  }

  // Before the open lift is left for another: with unsaved changes, asks
  // whether to save them first. False when cancelled.
  async function mayLeaveLift() {
    if (!openLift().changed) return true;
    const L = T.lift;
    const body = el('div', { class: 'modal-body' }, el('span', { class: 'modal-icon', 'aria-hidden': 'true', text: '?' }),
      el('p', { class: 'modal-text', text: L.save_changes }));
    const { answer } = await modal(L.title, body, [{ text: L.save_button, answer: 'save' },
      { text: L.dont_save, answer: 'discard' }, { text: T.cancel, answer: 'cancel' }]);
    if (answer === 'save') return liftSave(false);
    return answer === 'discard';
  }

  async function liftNew() {
    if (!(await mayLeaveLift())) return;
    liftHeld = emptyLift();
    refreshLift(-1);
    liftUi.buttons.newLift.focus();
  }

  async function liftOpenFile() {
    if (await mayLeaveLift()) liftUi.liftPicker.click();
  }

  async function openLiftFile(file) {
    const read = api.openLift(file.bytes);
    if (read.error) {
      await message(T.lift.title, read.error);
      return void liftUi.buttons.open.focus();
    }
    liftHeld = { lift: read.lift, file: file.name, changed: false };
    refreshLift(read.lift.items.length ? 0 : -1);
    liftUi.buttons.open.focus();
  }

  // Downloads the lift file under the name it was opened or saved with; a
  // lift that has none, or 另存为, asks for a name first. True when saved.
  async function liftSave(askName) {
    const L = T.lift;
    let name = openLift().file;
    if (!name || askName) {
      const suggested = name || api.liftRows(openLift().lift, today()).file_name;
      name = await askText(L.save_title, L.name_label, suggested);
      if (!name) return false;
      if (!/\.[^./\\]+$/.test(name)) name += '.json';
    }
    download(name, api.saveLift(openLift().lift), 'application/json');
    openLift().file = name;
    openLift().changed = false;
    refreshLift(liftUi.selected);
    return true;
  }

  let liftPrinted = null;

  function liftExportPdf() {
    if (!openLift().lift.items.length) return;
    liftPrinted = api.liftReport(openLift().lift, today());
    history.pushState({ view: 'lift-report' }, '');
    showLiftReport();
    // The browser's own dialog prints it or saves it as a PDF.
    setTimeout(() => window.print(), 50);
  }

  function showLiftReport() {
    showReport(liftPrinted, () => showLift(liftUi.buttons.exportPdf));
  }

  // "导出 Word…": the lift's Word file, from its lift file by the module's
  // Word writer, where the page has one (the button is hidden otherwise).
  async function exportLiftWord() {
    if (!openLift().lift.items.length || typeof varnockWordDownload !== 'function' || typeof api.liftWord !== 'function') return;
    const r = api.liftWord(api.saveLift(openLift().lift), { ...openLift().lift.header, date: today() });
    if (r.error) return void message(T.lift.export_title, r.error);
    await varnockWordDownload(r.parts, r.file_name);
  }

  function liftOpenItem() {
    const row = liftUi.selected;
    if (row < 0) return;
    const item = openLift().lift.items[row];
    openCalculator(item.check, null, item);
  }

  // The lift view, `focus` given the focus (the table's first command by default).
  function showLift(focus) {
    if (!liftUi.view) buildLift();
    refreshLift(liftUi.selected >= 0 ? liftUi.selected : (openLift().lift.items.length ? 0 : -1));
    show(liftUi.view);
    (focus && focus.isConnected && !focus.disabled ? focus : liftUi.header[0]).focus();
  }

  let current = null;
  let opener = null;

  // A calculator opened from the start view starts from its defaults, in
  // an entry of its own; one an entry holds (Back, Forward, a reload)
  // comes back with the inputs the entry holds.
  // An item of the lift opens in its calculator with its inputs; 返 回 goes
  // back to the lift.
  function openCalculator(name, state, item) {
    const check = api && api.describe().checks.find((c) => c.name === name);
    if (!check) return;
    if (!state) opener = document.activeElement;
    const old = document.getElementById('calculator');
    if (old) old.remove();
    current = new Calculator(check);
    document.querySelector('main').append(current.view);
    if (state) {
      current.entry = state.entry;
      current.itemName = state.itemName || '';
      current.restore(state);
    } else {
      history.pushState({ view: 'calculator', check: name, entry: current.entry, fromStart: true,
        itemName: item ? item.name : '' }, '');
      if (item) {
        current.setInput(item.input);
        current.itemName = item.name;
        current.kept = current.input();
      }
      current.remember();
    }
    showCalculator(current);
  }

  function showCalculator(calculator) {
    show(calculator.view);
    calculator.fitFrames();
    focusWhole(calculator.first());
  }

  // 返 回 goes back in the tab's history where the start view is the entry
  // before, so that Back and 返 回 leave the same history.
  function backToStart(focus) {
    if (history.state && history.state.fromStart) history.back();
    else showStart(focus);
  }

  function closeCalculator() {
    backToStart(opener);
  }

  function showStart(focus) {
    history.replaceState({ view: 'start' }, '');
    show(document.getElementById('start'));
    if (focus && focus.isConnected) focus.focus();
  }

  // The view an entry of the tab's history holds.
  function showEntry(state) {
    for (const shade of document.querySelectorAll('.shade')) shade.remove();
    if (!state || state.view === 'start') {
      const back = current && !current.view.hidden ? opener
        : liftUi.view && !liftUi.view.hidden ? document.getElementById('open-lift')
          : document.getElementById('declaration').hidden ? null : document.getElementById('open-declaration');
      show(document.getElementById('start'));
      if (back && back.isConnected) back.focus();
    } else if (state.view === 'declaration') {
      showDeclaration();
    } else if (state.view === 'lift') {
      showLift(liftUi.view && !liftUi.view.hidden ? null : current && !current.view.hidden ? liftUi.buttons.openItem
        : liftUi.buttons.exportPdf);
    } else if (state.view === 'lift-report') {
      if (liftPrinted) showLiftReport();
      else showLift();
    } else if (current && current.entry === state.entry) {
      const fromReport = !document.getElementById('report').hidden;
      if (state.view === 'report' && current.report) {
        showReport(current.report, () => showCalculator(current), () => current.exportWord(current.report));
      } else if (fromReport) {
        show(current.view);
        current.buttons.print.focus();
      } else {
        showCalculator(current);
      }
    } else if (state.input) {
      openCalculator(state.check, state);
    }
  }

  window.addEventListener('popstate', (e) => showEntry(e.state));

  // Leaving the page, or closing it, with inputs not saved asks first,
  // where the browser lets a page ask.
  window.addEventListener('beforeunload', (e) => {
    if (!openLift().changed && (!current || !current.unsaved())) return;
    e.preventDefault();
    e.returnValue = '';
  });

  function chooseRow(rows) {
    const list = el('select', { size: String(Math.min(8, Math.max(2, rows.length))), id: 'row-choice', class: 'row-list' });
    rows.forEach((row, i) => list.append(el('option', { value: String(i), text: `${T.row_before}${row.line}${T.row_after}${row.head}` })));
    list.selectedIndex = 0;
    const body = el('div', { class: 'modal-body form-column' },
      el('label', { for: 'row-choice', text: T.choose_row }), list);
    const done = modal(T.open_input_title, body, [{ text: T.ok, answer: true }, { text: T.cancel, answer: false }], list);
    const box = body.parentNode;
    list.addEventListener('dblclick', () => box.querySelector('.modal-buttons button').click());
    list.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        box.querySelector('.modal-buttons button').click();
      }
    });
    return done.then(({ answer }) => (answer ? list.selectedIndex : -1));
  }

  // Both forms on the clipboard at once: the plain text, and the HTML form
  // with its tables.
  function copyBoth(text, html) {
    const onCopy = (e) => {
      e.clipboardData.setData('text/plain', text);
      if (html) e.clipboardData.setData('text/html', html);
      e.preventDefault();
    };
    document.addEventListener('copy', onCopy);
    try {
      document.execCommand('copy');
    } finally {
      document.removeEventListener('copy', onCopy);
    }
  }

  // ---- the report view ----

  // A report shown to print; `back` shows what it was made from, `word`
  // (if given) exports it as a Word file.
  function showReport(r, back, word) {
    const view = document.getElementById('report');
    const paper = el('div', { class: 'report-paper' });
    // Printed, its running header repeats at the top of every page.
    paper.innerHTML = `<style>${r.style || ''}</style>${r.printed || r.html || ''}`;
    const backButton = el('button', { type: 'button', class: 'command', id: 'report-back', text: '返 回',
      onclick: () => {
        if (history.state && (history.state.view === 'report' || history.state.view === 'lift-report')) history.back();
        else back();
      } });
    view.replaceChildren(
      el('div', { class: 'commands report-commands' },
        el('button', { type: 'button', class: 'command', id: 'report-print', text: '打 印', onclick: () => window.print() }),
        r.text === undefined ? null : el('button', { type: 'button', class: 'command', id: 'report-copy', text: '复制计算书',
          onclick: () => copyBoth(r.text, `<style>${r.style || ''}</style>${r.html || ''}`) }),
        word ? el('button', { type: 'button', class: 'command', id: 'report-word', text: '导出计算书（Word）',
          onclick: word }) : null,
        backButton),
      paper);
    view.dataset.fileName = r.file_name || '';
    show(view);
    document.getElementById('report-print').focus();
  }

  // ---- start ----

  async function start() {
    const status = document.getElementById('loading');
    // The start view is built from the page's own copy of the texts while
    // the module compiles, and shown once the module answers.
    desc = window.VarnockApi.startData();
    if (desc) buildStart();
    try {
      api = await window.VarnockApi.load();
      if (!desc) {
        const whole = api.describe();
        desc = { version: whole.version, program: whole.program, checks: whole.checks };
        buildStart();
      }
      T = desc.program || {};
    } catch (err) {
      status.textContent = '无法载入计算模块：' + (err && err.message ? err.message : err);
      return;
    }
    document.title = `Varnock ${desc.version}`;
    for (const node of document.querySelectorAll('.program-version')) node.textContent = desc.version;
    status.remove();
    show(document.getElementById('start'));
    // Ready to calculate (bench/web_ready.py waits for it): the module
    // answers and the start view's buttons stand. Focusing the first one
    // lays the page out, fonts and all, which the browser would do anyway
    // before its first paint.
    window.varnockReadyAt = performance.now();
    // Reading an SVG image takes the page's thread some milliseconds, which
    // the module's unpacking waits for: the picture is read now, before the
    // start view is first painted, so that it shows with it all the same.
    if (startPhoto && !startPhoto.node.src) startPhoto.node.src = startPhoto.url;
    const first = document.querySelector('#start button');
    if (first) first.focus();
    // A reload shows the view the tab left, with its inputs.
    if (history.state && history.state.view !== 'start') showEntry(history.state);
    else history.replaceState({ view: 'start' }, '');
    document.documentElement.dataset.ready = 'true';
    // The descriptions are read now, while nobody waits, so that the first
    // calculator opens at once.
    setTimeout(() => api.describe(), 0);
  }

  // A window made wider or narrower may fit the frames side by side, or no longer.
  window.addEventListener('resize', () => { if (current) current.fitFrames(); });

  // Tests reach the page's state through this, never the other way round.
  window.VarnockPage = { get api() { return api; }, get description() { return api && api.describe(); } };

  // The script stands after the views it fills, so it starts at once: the
  // module compiles the sooner, rather than after DOMContentLoaded.
  start();
})();
