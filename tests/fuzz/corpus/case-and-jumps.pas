uses crt;
var i, k: integer; n: longint; a, b: array[0..4] of integer;
begin
  clrscr;
  n := 2147483600;
  for i := 0 to 4 do
  begin
    case i of
      0: k := abs(-3);
      1, 2: k := sqr(i);
      3..4: if odd(i) then continue else break
    else
      k := 0
    end;
    a[i] := k;
    inc(n, 10);
    dec(k)
  end;
  b := a;
  while true do begin inc(k); if k > 3 then break end;
  write(n, b[1], k)
end.
