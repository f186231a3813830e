-- Copies an order's lines back into its customer's basket, at today's
-- prices: one basket line per product of the order with the order's
-- quantity (lines of one product added together) and the line note; no
-- pocket discount and no special price. A product the customer already has
-- in the basket gets the quantity added to its line, and that line moves into
-- the basket of the user who copied (as an edit in the add-to-basket dialog
-- does). The new lines belong to that user: @PLASIYERMI, @PLASIYERKODU,
-- @TERMINALNO, recorded by @KAYITID. An unknown order copies nothing.
-- PARAM @SIPNO int
-- PARAM @PLASIYERMI text
-- PARAM @PLASIYERKODU text
-- PARAM @TERMINALNO int
-- PARAM @KAYITID text
CREATE TEMP TABLE IF NOT EXISTS siparis_kopya (cari_kodu TEXT, stok_kodu TEXT COLLATE NOCASE, miktar REAL, sp_not TEXT);
DELETE FROM temp.siparis_kopya;
INSERT INTO temp.siparis_kopya (cari_kodu, stok_kodu, miktar, sp_not)
SELECT o.cari_kodu, d.stok_kodu, SUM(d.miktar), MAX(IFNULL(d.sp_not, ''))
FROM tb_siparisdetay d
JOIN tb_siparis o ON o.siparis_no = d.siparis_no
WHERE d.siparis_no = @SIPNO AND d.miktar > 0
GROUP BY o.cari_kodu, d.stok_kodu;
UPDATE tb_sepet
SET miktar = miktar + (SELECT k.miktar FROM temp.siparis_kopya k
                       WHERE k.cari_kodu = tb_sepet.cari_kodu AND k.stok_kodu = tb_sepet.stok_kodu),
    plasiyermi = @PLASIYERMI, plasiyer_kodu = IFNULL(@PLASIYERKODU, ''), terminal_no = @TERMINALNO,
    kayit_id = @KAYITID
WHERE inckeyno IN (
    SELECT MIN(b.inckeyno) FROM tb_sepet b
    JOIN temp.siparis_kopya k ON k.cari_kodu = b.cari_kodu AND k.stok_kodu = b.stok_kodu
    GROUP BY b.cari_kodu, b.stok_kodu);
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,
                      sp_not, OZELFIYAT)
SELECT k.cari_kodu, k.stok_kodu, k.miktar, @PLASIYERMI, IFNULL(@PLASIYERKODU, ''), @TERMINALNO, 0, @KAYITID,
       k.sp_not, 0
FROM temp.siparis_kopya k
WHERE NOT EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = k.cari_kodu AND b.stok_kodu = k.stok_kodu);
